-- TRELM_FIN.V_TITULO_PAGAR: the payables with what each costs today (VALOR_LIQUIDO, the package's
-- updated value), as the receipts and the cheque requests read them. It stands here, after the
-- package, because it is built on the package's function.
create or replace view trelm_fin.v_titulo_pagar as
select t.sequencial_titulo_pagar, t.codigo_empresa, t.codigo_empresa_local, t.codigo_fornecedor, t.codigo_cliente,
       t.numero_titulo, t.valor, t.multa, t.mora_diaria, t.valor_juros, t.desconto, t.abatimento, t.desconto_diario,
       t.data_emissao, t.data_vencimento, t.data_vencimento_original, t.data_baixa, t.valor_pago, t.pedido_cheque,
       trelm_fin__pkg_titulo_pagar.valor_atualizado(t.sequencial_titulo_pagar, ora_sysdate()) valor_liquido
  from trelm_fin.titulo_pagar t;
grant select on trelm_fin.v_titulo_pagar to trelm_user;

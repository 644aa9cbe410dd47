-- The documents a receivable is related to, by title: the number of the outgoing note of each
-- relation row, which the record editor shows as the title's origin document.
create or replace view trelm_fin.v_relacionamento_titulo_receb as
select r.chave, r.sequencial_titulo_receber, r.sequencial_nota_saida, r.sequencial_pedido,
       ns.nota_saida numero_documento
  from trelm_fin.relacionamento_titulo_receber r
  left join trelm_mat.nota_saida ns on ns.sequencial_nota_saida = r.sequencial_nota_saida;
grant select on trelm_fin.v_relacionamento_titulo_receb to trelm_user;

-- The bank-instruction batch: the receivables view with what the batch lists of a title (its
-- species, payee, abatement, bank number, slip batch and local company; the commitment, amount
-- received and agent the invoicing editor's list shows; new columns go last so the view's earlier
-- readers keep their columns).

create or replace view trelm_fin.v_titulo_receber as
select t.sequencial_titulo_receber, t.codigo_empresa, t.codigo_cliente, t.numero_titulo, t.parcela, t.data_emissao,
       t.data_vencimento, t.data_baixa, t.valor, t.codigo_banco, t.origem, t.codigo_indice,
       t.codigo_especie, substr(c.razao_social, 1, 40)::varchar(40) as favorecido, t.abatimento,
       t.numero_titulo_banco, t.sequencial_bordero, t.codigo_empresa_local, t.id_especie_cobranca,
       t.codigo_empenho, t.valor_recebido, t.codigo_representante
  from trelm_fin.titulo_receber t
  left join trelm_fin.cliente c on c.codigo_cliente = t.codigo_cliente;
grant select on trelm_fin.v_titulo_receber to trelm_user;

create index if not exists ix_instrucao_titulo_codigo on trelm_fin.instrucao_titulo (codigo_instrucao_cobranca);
create index if not exists ix_relacionamento_titulo_receber_pedido on trelm_fin.relacionamento_titulo_receber (sequencial_pedido);

-- Card checkout of sales orders: the card history's columns for each operation on the payment
-- link and the card transaction, and its sequence.
create sequence if not exists trelm_ven.sq_historico_transacao_cartao;

alter table trelm_ven.historico_transacao_cartao
  add column if not exists operacao             varchar(1),
  add column if not exists data                 date,
  add column if not exists data_evento          date,
  add column if not exists vigencia_autorizacao date,
  add column if not exists valor                numeric,
  add column if not exists status               numeric(2),
  add column if not exists link_preautorizacao  varchar(4000);

-- The documents a receivable is related to, by title: for each relation row the number of its
-- outgoing note, or of its order when the relation names no note; the record editor shows the
-- first as the title's origin document.
create or replace view trelm_fin.v_relacionamento_titulo_receb as
select r.chave, r.sequencial_titulo_receber, r.sequencial_nota_saida, r.sequencial_pedido,
       coalesce(ns.nota_saida, p.numero_pedido) numero_documento
  from trelm_fin.relacionamento_titulo_receber r
  left join trelm_mat.nota_saida ns on ns.sequencial_nota_saida = r.sequencial_nota_saida
  left join trelm_ven.pedido p on p.sequencial_pedido = r.sequencial_pedido;
grant select on trelm_fin.v_relacionamento_titulo_receb to trelm_user;

-- TRELM_FIN.DESCRICAO_TITULO_RECEBER(titulo): the payee of a receivable (its client's name).
create or replace function trelm_fin.descricao_titulo_receber(p_titulo numeric) returns varchar
  language sql stable as $$
  select c.razao_social
    from trelm_fin.titulo_receber t
    join trelm_fin.cliente c on c.codigo_cliente = t.codigo_cliente
   where t.sequencial_titulo_receber = p_titulo
$$;
grant execute on function trelm_fin.descricao_titulo_receber(numeric) to trelm_user;

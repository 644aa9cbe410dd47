-- TRELM_FIN.PARCELA(titulo): the title's installment as the slip prints it, zero-filled to three
-- digits ("001" when the title has none); null for an unknown title.
create or replace function trelm_fin.parcela(p_sequencial_titulo_receber numeric) returns varchar
language sql stable as $$
  select lpad(coalesce(t.parcela, 1)::text, 3, '0')
    from trelm_fin.titulo_receber t
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;
grant execute on function trelm_fin.parcela(numeric) to trelm_user;

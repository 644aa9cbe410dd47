-- Numbering of the invoices a company issues itself: the next number is one more than the highest
-- in use, looked up under the series' numbering lock. The indexes below give that highest number
-- in one index descent whatever the size of the series.

-- TRELM_MAT.NUMERO_NOTA(texto): the number an invoice number's text holds, when it is all digits
-- (blanks around it aside); null otherwise. Incoming invoice numbers are text and those of other
-- issuers may hold anything.
create or replace function trelm_mat.numero_nota(p_numero varchar) returns numeric
  language sql immutable parallel safe as $$
  select case when pg_catalog.btrim(p_numero) ~ '^[0-9]+$' then pg_catalog.btrim(p_numero)::numeric end $$;
grant execute on function trelm_mat.numero_nota(varchar) to trelm_user;

-- The own series (species in upper case, series): outgoing notes and the incoming invoices the
-- company issued (origin "F" or "D").
create index if not exists ix_nota_saida_serie_propria
  on trelm_mat.nota_saida (codigo_empresa, upper(especie), serie, nota_saida);
create index if not exists ix_nota_entrada_serie_propria
  on trelm_mat.nota_entrada (codigo_empresa, upper(especie), serie, trelm_mat.numero_nota(nota_entrada))
  where origem in ('F', 'D');
-- The settlement series (series only) and the company's issued incoming invoices of any series.
create index if not exists ix_nota_entrada_serie_emitida
  on trelm_mat.nota_entrada (codigo_empresa, serie, trelm_mat.numero_nota(nota_entrada))
  where origem in ('F', 'D');
create index if not exists ix_nota_entrada_numero_emitida
  on trelm_mat.nota_entrada (codigo_empresa, trelm_mat.numero_nota(nota_entrada))
  where origem in ('F', 'D');

-- TRELM_FIN.PKG_TITULO_RECEBER (the routines the shared checks call).
--   formatanumerotituloreceber: the receivable's number as documents show it: the number, the
--     separator and the installment, the installment zero-filled to the length of p_formato
--     ("00" gives 01, 02 ...); without a format the installment as it is; without an installment
--     the number alone.
--   valor_aberto(titulo [, data]): what is still to be received on a receivable at a date (today
--     when none): 0 once it was written off on or before that date; otherwise its value less its
--     abatement and what was received, never below 0; null for an unknown receivable.
--   valor_recebido_nominal(titulo): the nominal value received on a receivable: VALOR_RECEBIDO,
--     or, for one written off without it, its value less its abatement; 0 when nothing was received.
create schema if not exists trelm_fin__pkg_titulo_receber authorization trelm;
grant usage on schema trelm_fin__pkg_titulo_receber to trelm_user;

create or replace function trelm_fin__pkg_titulo_receber.formatanumerotituloreceber(
  p_codigo_empresa numeric, p_numero_titulo varchar, p_parcela numeric,
  p_separador varchar, p_formato varchar) returns varchar
language sql immutable as $$
  select case
           when p_parcela is null then p_numero_titulo
           when coalesce(length(p_formato), 0) = 0 then p_numero_titulo || coalesce(p_separador, '') || p_parcela::text
           else p_numero_titulo || coalesce(p_separador, '') || lpad(p_parcela::text, length(p_formato), '0')
         end
$$;

create or replace function trelm_fin__pkg_titulo_receber.valor_aberto(
  p_sequencial_titulo_receber numeric, p_data date) returns numeric
language sql stable as $$
  select case when t.data_baixa is not null and t.data_baixa <= coalesce(p_data, ora_sysdate()) then 0
              else greatest(coalesce(t.valor, 0) - coalesce(t.abatimento, 0) - coalesce(t.valor_recebido, 0), 0)
         end
    from trelm_fin.titulo_receber t
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;

create or replace function trelm_fin__pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber numeric)
returns numeric
language sql stable as $$
  select trelm_fin__pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber, ora_sysdate())
$$;

create or replace function trelm_fin__pkg_titulo_receber.valor_recebido_nominal(p_sequencial_titulo_receber numeric)
returns numeric
language sql stable as $$
  select coalesce((select case when t.valor_recebido is null and t.data_baixa is not null
                               then coalesce(t.valor, 0) - coalesce(t.abatimento, 0)
                               else coalesce(t.valor_recebido, 0) end
                     from trelm_fin.titulo_receber t
                    where t.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
$$;

grant execute on all functions in schema trelm_fin__pkg_titulo_receber to trelm_user;

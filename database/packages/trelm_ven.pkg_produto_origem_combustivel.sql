-- TRELM_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL (the routines the shared checks call).
--   produto_tributacao_monofasica: 1 when the product is a fuel under single-phase taxation
--     (it carries a fuel agency code), else 0.
create schema if not exists trelm_ven__pkg_produto_origem_combustivel authorization trelm;
grant usage on schema trelm_ven__pkg_produto_origem_combustivel to trelm_user;

create or replace function trelm_ven__pkg_produto_origem_combustivel.produto_tributacao_monofasica(
  p_sequencial_produto numeric, p_tipo varchar) returns integer
language sql stable as $$
  select coalesce((select case when p.codigo_produto_anp is not null then 1 else 0 end
                     from trelm_ven.produto p
                    where p.sequencial_produto = p_sequencial_produto), 0)
$$;

grant execute on all functions in schema trelm_ven__pkg_produto_origem_combustivel to trelm_user;

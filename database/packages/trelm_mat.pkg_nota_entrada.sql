-- TRELM_MAT.PKG_NOTA_ENTRADA
--   busca_inscricao(id): the substitute taxpayer registration of the NF-e of an incoming invoice
--   (the id of its TRELM_NFE.NOTA_FISCAL row): the company's state registration in the invoice's
--   state when the invoice carries ICMS substitution, else NULL.
create schema if not exists trelm_mat__pkg_nota_entrada authorization trelm;
grant usage on schema trelm_mat__pkg_nota_entrada to trelm_user;

create or replace function trelm_mat__pkg_nota_entrada.busca_inscricao(p_id numeric) returns varchar
language sql stable as $$
  select case when trelm_mat.f_valor_icms_substituicao_entr(ne.sequencial_nota_entrada) > 0
              then e.inscricao_estadual end
    from trelm_mat.nota_entrada ne
    join trelm_fis.empresa e on e.codigo_empresa = ne.codigo_empresa
   where ne.id_nota_fiscal = p_id
$$;
grant execute on function trelm_mat__pkg_nota_entrada.busca_inscricao(numeric) to trelm_user;

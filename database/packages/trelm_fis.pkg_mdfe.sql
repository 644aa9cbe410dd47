-- TRELM_FIS.PKG_MDFE: the descriptions the manifest list shows for a situation letter, an
-- emission-mode code and an issuer type.
create schema if not exists trelm_fis__pkg_mdfe authorization trelm;
grant usage on schema trelm_fis__pkg_mdfe to trelm_user;

create or replace function trelm_fis__pkg_mdfe.descricao_situacao(p_situacao varchar) returns varchar
language sql immutable as $$
  select case p_situacao when 'D' then 'Digitação' when 'P' then 'Processamento' when 'A' then 'Autorizada'
                         when 'C' then 'Cancelada' when 'G' then 'Denegada' when 'E' then 'Encerrada'
                         else p_situacao end
$$;

create or replace function trelm_fis__pkg_mdfe.descricao_forma_emissao(p_forma numeric) returns varchar
language sql immutable as $$
  select case p_forma when 1 then 'Normal' when 2 then 'Contingência' end
$$;

create or replace function trelm_fis__pkg_mdfe.descricao_tipo_emitente(p_tipo numeric) returns varchar
language sql immutable as $$
  select case p_tipo when 1 then 'Prestador de serviço de transporte' when 2 then 'Transportador de carga própria'
                     when 3 then 'Prestador de serviço de transporte com CT-e globalizado' end
$$;
grant execute on function trelm_fis__pkg_mdfe.descricao_situacao(varchar) to trelm_user;
grant execute on function trelm_fis__pkg_mdfe.descricao_forma_emissao(numeric) to trelm_user;
grant execute on function trelm_fis__pkg_mdfe.descricao_tipo_emitente(numeric) to trelm_user;

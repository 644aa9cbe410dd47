-- TRELM_NFE.DESCRICAO_SITUACAO(situacao, tipo): the name of a document situation.
--   tipo "NF" (the electronic document): D Digitação, A Autorizada, C Cancelada, G and R Denegada,
--     I Inutilizada, E Em Emissão, anything else Processamento;
--   tipo "NE"/"NS" (an incoming / outgoing invoice's own situation): F Faturada, A Aberta,
--     I Impressa, C Cancelada, R Denegada, D Digitação, anything else the letter itself.
create or replace function trelm_nfe.descricao_situacao(p_situacao varchar, p_tipo varchar default 'NF')
returns varchar
language sql immutable parallel safe as $$
  select case when upper(coalesce(p_tipo, 'NF')) = 'NF' then
           case upper(p_situacao)
             when 'D' then 'Digitação' when 'A' then 'Autorizada' when 'C' then 'Cancelada'
             when 'G' then 'Denegada' when 'R' then 'Denegada' when 'I' then 'Inutilizada'
             when 'E' then 'Em Emissão' else 'Processamento' end
         else
           case upper(p_situacao)
             when 'F' then 'Faturada' when 'A' then 'Aberta' when 'I' then 'Impressa'
             when 'C' then 'Cancelada' when 'R' then 'Denegada' when 'D' then 'Digitação'
             else p_situacao end
         end::varchar
$$;

grant execute on function trelm_nfe.descricao_situacao(varchar, varchar) to trelm_user;

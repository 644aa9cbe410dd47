-- TRELM.CODIGO_UF_IBGE(uf): the state's two-digit IBGE code ('' for an unknown state).
create or replace function trelm.codigo_uf_ibge(p_uf varchar) returns varchar
language sql immutable as $$
  select coalesce((select c from (values ('RO','11'),('AC','12'),('AM','13'),('RR','14'),('PA','15'),('AP','16'),
    ('TO','17'),('MA','21'),('PI','22'),('CE','23'),('RN','24'),('PB','25'),('PE','26'),('AL','27'),('SE','28'),
    ('BA','29'),('MG','31'),('ES','32'),('RJ','33'),('SP','35'),('PR','41'),('SC','42'),('RS','43'),('MS','50'),
    ('MT','51'),('GO','52'),('DF','53')) t(uf, c) where t.uf = upper(trim(p_uf))), '')
$$;
grant execute on function trelm.codigo_uf_ibge(varchar) to trelm_user;

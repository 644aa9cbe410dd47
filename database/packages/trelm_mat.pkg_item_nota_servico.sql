-- TRELM_MAT.PKG_ITEM_NOTA_SERVICO (the routines the shared checks call).
--   soma_ipi_base_calculo_icms: 1 when the IPI of the line joins the ICMS base: a sale to a
--     final consumer; else 0.
create schema if not exists trelm_mat__pkg_item_nota_servico authorization trelm;
grant usage on schema trelm_mat__pkg_item_nota_servico to trelm_user;

create or replace function trelm_mat__pkg_item_nota_servico.soma_ipi_base_calculo_icms(
  p_sequencial_categoria_pedido numeric, p_codigo_cliente numeric, p_sequencial_produto numeric) returns integer
language sql stable as $$
  select coalesce((select case when coalesce(c.consumidor_final, 0) = 1 then 1 else 0 end
                     from trelm_fin.cliente c
                    where c.codigo_cliente = p_codigo_cliente), 0)::integer
$$;

grant execute on all functions in schema trelm_mat__pkg_item_nota_servico to trelm_user;

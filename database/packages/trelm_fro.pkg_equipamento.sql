-- TRELM_FRO.PKG_EQUIPAMENTO: the fleet's vehicles as the invoices know them.
--   uf_placa(placa): the state of a vehicle or trailer plate (compared without "-", blanks and
--   points, in capitals), from the latest incoming invoice that carried it; null when unknown.
create schema if not exists trelm_fro__pkg_equipamento authorization trelm;
grant usage on schema trelm_fro__pkg_equipamento to trelm_user;

create or replace function trelm_fro__pkg_equipamento.uf_placa(p_placa varchar) returns varchar
language sql stable as $$
  select e.uf_placa
    from trelm_mat.nota_entrada e
   where upper(translate(e.placa_veiculo, '- .', '')) = upper(translate(p_placa, '- .', ''))
     and e.uf_placa is not null
   order by e.sequencial_nota_entrada desc
   limit 1
$$;
grant execute on function trelm_fro__pkg_equipamento.uf_placa(varchar) to trelm_user;

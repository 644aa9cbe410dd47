-- A vehicle as the fleet lists name it: plate, state of the plate and wheel type.
create or replace function trelm_fro.descricao_equipamento(p_codigo_equipamento numeric) returns varchar
language sql stable as $$
  select trim(coalesce(e.numero_placa, '') || ' ' || coalesce(e.uf_placa, '') ||
              case when e.tipo_rodado is null then '' else ' - rodado ' || e.tipo_rodado end)
    from trelm_fro.equipamento e
   where e.codigo_equipamento = p_codigo_equipamento
$$;
grant execute on function trelm_fro.descricao_equipamento(numeric) to trelm_user;

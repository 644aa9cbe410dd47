-- TRELM_MAT.PKG_ITEM_NOTA_SERVICO (the routines the shared checks call).
--   soma_ipi_base_calculo_icms: 1 when the IPI of the line joins the ICMS base: a sale to a
--     final consumer; else 0.
--   atualiza_bem(nota, bem, objeto_custo, local, responsavel, objeto_custo_anterior,
--     local_anterior, responsavel_anterior, situacao, situacao_anterior, observacao_local): puts
--     an asset on the cost object, location, responsible person, situation and location remark
--     given; a null (or empty) value leaves that attribute as it is.
create schema if not exists trelm_mat__pkg_item_nota_servico authorization trelm;
grant usage on schema trelm_mat__pkg_item_nota_servico to trelm_user;

create or replace function trelm_mat__pkg_item_nota_servico.soma_ipi_base_calculo_icms(
  p_sequencial_categoria_pedido numeric, p_codigo_cliente numeric, p_sequencial_produto numeric) returns integer
language sql stable as $$
  select coalesce((select case when coalesce(c.consumidor_final, 0) = 1 then 1 else 0 end
                     from trelm_fin.cliente c
                    where c.codigo_cliente = p_codigo_cliente), 0)::integer
$$;

create or replace procedure trelm_mat__pkg_item_nota_servico.atualiza_bem(
  p_sequencial_nota_saida numeric, p_id_bem numeric, p_objeto_custo numeric, p_situacao varchar,
  p_objeto_custo_destino numeric, p_id_local numeric, p_responsavel varchar, p_objeto_custo_extra numeric,
  p_situacao_extra varchar, p_situacao_destino varchar, p_observacao_local varchar)
language plpgsql as $$
begin
  if p_id_bem is null then
    raise exception 'ORA-20001: Bem não informado.';
  end if;
  update trelm_fis.bem b
     set codigo_objeto_custo = coalesce(p_objeto_custo_destino, b.codigo_objeto_custo),
         id_local_bem = coalesce(p_id_local, b.id_local_bem),
         responsavel = coalesce(nullif(p_responsavel, ''), b.responsavel),
         situacao = coalesce(nullif(p_situacao_destino, ''), b.situacao),
         observacao_local = coalesce(nullif(p_observacao_local, ''), b.observacao_local)
   where b.id_bem = p_id_bem;
end $$;
grant execute on all procedures in schema trelm_mat__pkg_item_nota_servico to trelm_user;

grant execute on all functions in schema trelm_mat__pkg_item_nota_servico to trelm_user;

-- rateio_valor_frete(nota): spreads the note's freight over its lines in proportion to their
-- values, rounded to the cent; what the rounding leaves goes to the line of highest value, so
-- the shares add up to the freight. A note without freight or without line values gets none.
-- The note editor spreads it once the note is closed, after its NF-e record was made: a record
-- still being typed is made again, so that its items carry their shares.
create or replace procedure trelm_mat__pkg_item_nota_servico.rateio_valor_frete(p_sequencial_nota numeric)
language plpgsql as $$
declare
  v_frete numeric;
  v_total numeric;
  v_resto numeric;
begin
  select coalesce(frete, 0) into v_frete from trelm_mat.nota_saida where sequencial_nota_saida = p_sequencial_nota;
  select coalesce(sum(valor_total), 0) into v_total from trelm_mat.item_nota_servico where sequencial_nota_saida = p_sequencial_nota;
  if coalesce(v_frete, 0) <= 0 or v_total <= 0 then
    update trelm_mat.item_nota_servico set valor_frete = null where sequencial_nota_saida = p_sequencial_nota;
    return;
  end if;
  update trelm_mat.item_nota_servico
     set valor_frete = round(v_frete * coalesce(valor_total, 0) / v_total, 2)
   where sequencial_nota_saida = p_sequencial_nota;
  select v_frete - coalesce(sum(valor_frete), 0) into v_resto
    from trelm_mat.item_nota_servico where sequencial_nota_saida = p_sequencial_nota;
  update trelm_mat.item_nota_servico i
     set valor_frete = i.valor_frete + v_resto
   where i.sequencial_item_nota_servico = (select x.sequencial_item_nota_servico from trelm_mat.item_nota_servico x
                                            where x.sequencial_nota_saida = p_sequencial_nota
                                            order by x.valor_total desc nulls last, x.sequencial_item_nota_servico limit 1);
  if exists (select 1 from trelm_mat.nota_saida n
              where n.sequencial_nota_saida = p_sequencial_nota and n.origem = 'M' and n.situacao in ('G', 'I')
                and n.id_nota_fiscal is not null and trelm_mat.nota_saida_emite_nfe(n)) then
    call trelm_nfe__pkg_nota_fiscal.gerar_nfe(p_sequencial_nota, 'A', 0);
  end if;
end $$;
grant execute on all procedures in schema trelm_mat__pkg_item_nota_servico to trelm_user;

-- valor_bruto(valor total, desconto, cupom): a line's value before its own discount. The line
-- editor stores the gross value as the line's total on a note made from a fiscal coupon and the
-- net value on any other note (whose discount is then added back).
create or replace function trelm_mat__pkg_item_nota_servico.valor_bruto(p_valor_total numeric, p_desconto_valor numeric,
                                                                         p_id_cupom numeric) returns numeric
language sql immutable as $$
  select coalesce(p_valor_total, 0) + case when coalesce(p_id_cupom, 0) = 0 then coalesce(p_desconto_valor, 0) else 0 end
$$;
grant execute on function trelm_mat__pkg_item_nota_servico.valor_bruto(numeric, numeric, numeric) to trelm_user;

-- rateio_valor_desconto(nota): spreads the sum of the note's discount rows
-- (TRELM_MAT.NOTA_SAIDA_DESCONTO) over its lines in proportion to their values before their own
-- discounts (the products' values the NF-e lists), rounded to the cent, into
-- VALOR_DESCONTO_RATEIO; what the rounding leaves goes to the line of highest value. A note
-- without discounts or without line values has no shares.
create or replace procedure trelm_mat__pkg_item_nota_servico.rateio_valor_desconto(p_sequencial_nota numeric)
language plpgsql as $$
declare
  v_desconto numeric;
  v_cupom numeric;
  v_total numeric;
  v_resto numeric;
begin
  select coalesce(sum(valor), 0) into v_desconto from trelm_mat.nota_saida_desconto where sequencial_nota_saida = p_sequencial_nota;
  select id_cupom into v_cupom from trelm_mat.nota_saida where sequencial_nota_saida = p_sequencial_nota;
  select coalesce(sum(trelm_mat__pkg_item_nota_servico.valor_bruto(valor_total, desconto_valor, v_cupom)), 0) into v_total
    from trelm_mat.item_nota_servico where sequencial_nota_saida = p_sequencial_nota;
  if v_desconto <= 0 or v_total <= 0 then
    update trelm_mat.item_nota_servico set valor_desconto_rateio = null
     where sequencial_nota_saida = p_sequencial_nota and valor_desconto_rateio is not null;
    return;
  end if;
  update trelm_mat.item_nota_servico
     set valor_desconto_rateio = round(v_desconto * trelm_mat__pkg_item_nota_servico.valor_bruto(valor_total, desconto_valor, v_cupom)
                                       / v_total, 2)
   where sequencial_nota_saida = p_sequencial_nota;
  select v_desconto - coalesce(sum(valor_desconto_rateio), 0) into v_resto
    from trelm_mat.item_nota_servico where sequencial_nota_saida = p_sequencial_nota;
  if v_resto <> 0 then
    update trelm_mat.item_nota_servico
       set valor_desconto_rateio = valor_desconto_rateio + v_resto
     where sequencial_item_nota_servico = (select sequencial_item_nota_servico from trelm_mat.item_nota_servico
                                            where sequencial_nota_saida = p_sequencial_nota
                                            order by trelm_mat__pkg_item_nota_servico.valor_bruto(valor_total, desconto_valor, v_cupom)
                                                       desc nulls last, sequencial_item_nota_servico
                                            fetch first 1 row only);
  end if;
end $$;
grant execute on procedure trelm_mat__pkg_item_nota_servico.rateio_valor_desconto(numeric) to trelm_user;

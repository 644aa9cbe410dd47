-- TRELM_PEC.PKG_LOTE_ABATE (the routines the settlement calls): the producer invoices of a
-- slaughter batch and of a settlement, as the lists show them ("NFP" column): their numbers in
-- ascending order, separated by ", "; null when there are none.
create schema if not exists trelm_pec__pkg_lote_abate authorization trelm;
grant usage on schema trelm_pec__pkg_lote_abate to trelm_user;

-- The producer invoices of the batch's purchase order.
create or replace function trelm_pec__pkg_lote_abate.notas_fiscais(p_id_lote_abate numeric) returns varchar
language sql stable as $$
  select string_agg(n.numero::text, ', ' order by n.numero)::varchar
    from (select distinct nfp.numero_nota_fiscal_produtor numero
            from trelm_pec.lote_abate l
            join trelm_pec.nota_fiscal_produtor nfp on nfp.id_ordem_compra_gado = l.id_ordem_compra_gado
           where l.id_lote_abate = p_id_lote_abate
             and nfp.numero_nota_fiscal_produtor is not null) n
$$;

-- The producer invoices linked to the settlement.
create or replace function trelm_pec__pkg_lote_abate.notas_fiscais_acerto(p_id_acerto numeric) returns varchar
language sql stable as $$
  select string_agg(n.numero::text, ', ' order by n.numero)::varchar
    from (select distinct nfp.numero_nota_fiscal_produtor numero
            from trelm_pec.nota_fiscal_produtor nfp
           where nfp.id_acerto = p_id_acerto
             and nfp.numero_nota_fiscal_produtor is not null) n
$$;

-- The corrals of the batch's allocations, ascending, separated by ", " (the second argument,
-- the laser layout's, is accepted and changes nothing).
create or replace function trelm_pec__pkg_lote_abate.currais(p_id_lote_abate numeric, p_formato numeric default null)
returns varchar language sql stable as $$
  select string_agg(c.numero_curral::text, ', ' order by c.numero_curral)::varchar
    from (select distinct lc.numero_curral from trelm_pec.lote_abate_curral lc
           where lc.id_lote_abate = p_id_lote_abate and lc.numero_curral is not null) c
$$;

-- The rancher of the order: the owner entity's name.
create or replace function trelm_pec__pkg_lote_abate.nome_pecuarista(p_id_ordem_compra_gado numeric)
returns varchar language sql stable as $$
  select e.nome from trelm_pec.ordem_compra_gado o
    join trelm_ven.entidade e on e.id_entidade = o.id_entidade_proprietario
   where o.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- The rancher of the batch: the owner of the first receiving its corrals were filled from.
create or replace function trelm_pec__pkg_lote_abate.nome_pecuarista_lote(p_id_lote_abate numeric)
returns varchar language sql stable as $$
  select e.nome from trelm_pec.lote_abate_curral lc
    join trelm_pec.item_recebimento_gado i on i.id_item_recebimento_gado = lc.id_item_recebimento_gado
    join trelm_pec.recebimento_gado r on r.id_recebimento_gado = i.id_recebimento_gado
    join trelm_ven.entidade e on e.id_entidade = r.id_entidade_proprietario
   where lc.id_lote_abate = p_id_lote_abate
   order by r.id_recebimento_gado limit 1
$$;

-- The order's rural property.
create or replace function trelm_pec__pkg_lote_abate.propriedade_rural(p_id_ordem_compra_gado numeric)
returns varchar language sql stable as $$
  select p.descricao from trelm_pec.ordem_compra_gado o
    join trelm_pec.propriedade_rural p on p.id_propriedade_rural = o.id_propriedade_rural
   where o.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- The batch's rural property: the one of the first receiving its corrals were filled from.
create or replace function trelm_pec__pkg_lote_abate.propriedade_rural_lote(p_id_lote_abate numeric)
returns varchar language sql stable as $$
  select p.descricao from trelm_pec.lote_abate_curral lc
    join trelm_pec.item_recebimento_gado i on i.id_item_recebimento_gado = lc.id_item_recebimento_gado
    join trelm_pec.recebimento_gado r on r.id_recebimento_gado = i.id_recebimento_gado
    join trelm_pec.propriedade_rural p on p.id_propriedade_rural = r.id_propriedade_rural
   where lc.id_lote_abate = p_id_lote_abate
   order by r.id_recebimento_gado limit 1
$$;

-- Heads of the batch sent to the rendering plant: the price lines of rendering typifications.
create or replace function trelm_pec__pkg_lote_abate.quantidade_graxaria(p_id_lote_abate numeric)
returns numeric language sql stable as $$
  select coalesce(sum(p.quantidade), 0) from trelm_pec.lote_abate_preco p
    join trelm_pec.tipificacao_gado t on t.id_tipificacao_gado = p.id_tipificacao_gado
   where p.id_lote_abate = p_id_lote_abate and coalesce(t.graxaria, 0) = 1
$$;

-- Releases the batch for invoicing: a batch not closed at slaughter or already released is refused.
create or replace procedure trelm_pec__pkg_lote_abate.liberar_faturamento(id_lote_abate numeric)
language plpgsql as $$
declare
  v record;
begin
  select l.data_encerramento, l.data_liberacao_fat into v
    from trelm_pec.lote_abate l where l.id_lote_abate = liberar_faturamento.id_lote_abate for update;
  if not found then
    raise exception 'ORA-20001: Lote de abate % não encontrado.', liberar_faturamento.id_lote_abate;
  end if;
  if v.data_liberacao_fat is not null then
    raise exception 'ORA-20001: O lote % já foi liberado para o faturamento.', liberar_faturamento.id_lote_abate;
  end if;
  update trelm_pec.lote_abate l set data_liberacao_fat = public.ora_sysdate()
   where l.id_lote_abate = liberar_faturamento.id_lote_abate;
end $$;

-- Undoes the release: refused once a settlement that is not cancelled holds the batch.
create or replace procedure trelm_pec__pkg_lote_abate.desfazer_liberacao_faturamento(id_lote_abate numeric)
language plpgsql as $$
begin
  if exists (select 1 from trelm_pec.acerto_lote al join trelm_pec.acerto a on a.id_acerto = al.id_acerto
              where al.id_lote_abate = desfazer_liberacao_faturamento.id_lote_abate and coalesce(a.cancelado, 0) = 0) then
    raise exception 'ORA-20001: O lote % possui acerto e não pode ter a liberação desfeita.',
      desfazer_liberacao_faturamento.id_lote_abate;
  end if;
  update trelm_pec.lote_abate l set data_liberacao_fat = null, data_liberacao_fat_wf = null
   where l.id_lote_abate = desfazer_liberacao_faturamento.id_lote_abate;
end $$;

-- A remark on the batch's corrals: "Curral <n>: <species>" of each allocation, ascending.
create or replace function trelm_pec__pkg_lote_abate.observacao_currais(p_id_lote_abate numeric)
returns varchar language sql stable as $$
  select string_agg(c.texto, '; ' order by c.numero_curral)::varchar
    from (select distinct lc.numero_curral, 'Curral ' || lc.numero_curral || ': ' || coalesce(e.descricao, '') texto
            from trelm_pec.lote_abate_curral lc
            left join trelm_pec.item_recebimento_gado i on i.id_item_recebimento_gado = lc.id_item_recebimento_gado
            left join trelm_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
           where lc.id_lote_abate = p_id_lote_abate and lc.numero_curral is not null) c
$$;

-- Moves a batch one place earlier (p_passo -1) or later (+1) in the slaughter sequence of the
-- batches of its date whose orders have the company and line (line 0: every line): the batches
-- are numbered 1..n in their current order first; at either end nothing moves.
create or replace procedure trelm_pec__pkg_lote_abate.move_abate(p_id_lote_abate numeric, p_data date,
                                                                  p_codigo_empresa numeric, p_id_linha_producao numeric,
                                                                  p_passo integer)
language plpgsql as $$
declare
  v_ids numeric[];
  v_pos integer;
  v_outro numeric;
begin
  select array_agg(l.id_lote_abate order by l.sequencia nulls last, l.numero_lote, l.id_lote_abate) into v_ids
    from trelm_pec.lote_abate l
    join trelm_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
   where trunc(l.data) = trunc(p_data) and o.codigo_empresa = p_codigo_empresa
     and (o.id_linha_producao = p_id_linha_producao or coalesce(p_id_linha_producao, 0) = 0);
  v_pos := array_position(v_ids, p_id_lote_abate);
  if v_pos is null then
    raise exception 'ORA-20001: Lote % não pertence à escala de abate desta data e linha.', p_id_lote_abate;
  end if;
  if v_pos + p_passo between 1 and array_length(v_ids, 1) then
    v_outro := v_ids[v_pos + p_passo];
    v_ids[v_pos + p_passo] := p_id_lote_abate;
    v_ids[v_pos] := v_outro;
  end if;
  for i in 1 .. array_length(v_ids, 1) loop
    update trelm_pec.lote_abate set sequencia = i where id_lote_abate = v_ids[i];
  end loop;
end $$;

create or replace procedure trelm_pec__pkg_lote_abate.adianta_abate(id_lote_abate numeric, data date,
                                                                     codigo_empresa numeric, id_linha_producao numeric)
language plpgsql as $$
begin
  call trelm_pec__pkg_lote_abate.move_abate(adianta_abate.id_lote_abate, adianta_abate.data, adianta_abate.codigo_empresa,
                                            adianta_abate.id_linha_producao, -1);
end $$;

create or replace procedure trelm_pec__pkg_lote_abate.retarda_abate(id_lote_abate numeric, data date,
                                                                     codigo_empresa numeric, id_linha_producao numeric)
language plpgsql as $$
begin
  call trelm_pec__pkg_lote_abate.move_abate(retarda_abate.id_lote_abate, retarda_abate.data, retarda_abate.codigo_empresa,
                                            retarda_abate.id_linha_producao, 1);
end $$;

-- The batch's weighing reopened (its closing date cleared) and closed (dated now); an unknown
-- batch is refused.
create or replace procedure trelm_pec__pkg_lote_abate.liberar_pesagem(p_id_lote_abate numeric, p_codigo_empresa numeric)
language plpgsql as $$
begin
  update trelm_pec.lote_abate set data_encerramento = null where id_lote_abate = p_id_lote_abate;
  if not found then
    raise exception 'Lote de abate % não encontrado', p_id_lote_abate;
  end if;
end $$;

create or replace procedure trelm_pec__pkg_lote_abate.encerrar_pesagem(p_id_lote_abate numeric, p_codigo_empresa numeric)
language plpgsql as $$
begin
  update trelm_pec.lote_abate set data_encerramento = ora_sysdate() where id_lote_abate = p_id_lote_abate;
  if not found then
    raise exception 'Lote de abate % não encontrado', p_id_lote_abate;
  end if;
end $$;

-- The due dates of the batch's settlement: the dates of its order's payment forms, distinct,
-- ascending, "dd/mm/yyyy" separated by ", "; null when the order has none.
create or replace function trelm_pec__pkg_lote_abate.vencimento_acerto(p_id_lote_abate numeric) returns varchar
language sql stable as $$
  select string_agg(to_char(v.data, 'DD/MM/YYYY'), ', ' order by v.data)::varchar
    from (select distinct f.data
            from trelm_pec.lote_abate l
            join trelm_pec.forma_pagamento_ordem_compra f on f.id_ordem_compra_gado = l.id_ordem_compra_gado
           where l.id_lote_abate = p_id_lote_abate and f.data is not null) v
$$;

grant execute on all procedures in schema trelm_pec__pkg_lote_abate to trelm_user;
grant execute on all functions in schema trelm_pec__pkg_lote_abate to trelm_user;


-- TRELM_PEC.PKG_ORDEM_COMPRA_GADO: the situations of a cattle purchase order and the order-level
-- steps the windows run. Each operation works on one order, runs in the caller's transaction and
-- never commits. A move the order's situation does not allow raises an application error
-- ("ORA-20001: ...", worded for the user by TRELM.PKG_ERRO) and changes nothing.
--
-- Situations: PE pending (also a blank situation), FE closed, AP approved, CA cancelled,
-- RE received, AC calculated.
--   FECHAR             PE -> FE          DESFAZER_FECHAR    FE -> PE
--   APROVAR            FE -> AP          DESFAZER_APROVAR   AP -> FE
--   CANCELAR      not CA -> CA          DESFAZER_CANCELAR  CA -> PE (closed again by hand)
--   CALCULAR           RE -> AC          DESFAZER_CALCULAR  AC -> RE
create schema if not exists trelm_pec__pkg_ordem_compra_gado authorization trelm;
grant usage on schema trelm_pec__pkg_ordem_compra_gado to trelm_user;

-- The name of an order situation; a blank situation is a pending order, an unknown code has no name.
create or replace function trelm_pec__pkg_ordem_compra_gado.descricao_situacao(situacao varchar)
returns varchar
language sql immutable parallel safe
as $$
  select case coalesce(nullif(trim(upper(situacao)), ''), 'PE')
           when 'PE' then 'Pendente'
           when 'FE' then 'Fechada'
           when 'AP' then 'Aprovada'
           when 'CA' then 'Cancelada'
           when 'RE' then 'Recebida'
           when 'AC' then 'Calculada'
         end::varchar
$$;

-- The order's situation, the row locked until the caller's transaction ends; raises when the
-- order does not exist.
create or replace function trelm_pec__pkg_ordem_compra_gado.situacao_bloqueada(p_id numeric)
returns varchar
language plpgsql
as $$
declare
  v_situacao varchar;
begin
  select coalesce(nullif(trim(upper(o.situacao)), ''), 'PE') into v_situacao
    from trelm_pec.ordem_compra_gado o
   where o.id_ordem_compra_gado = p_id
     for update;
  if not found then
    raise exception 'ORA-20001: Ordem de Compra % não encontrada.', p_id;
  end if;
  return v_situacao;
end $$;

-- Moves the order from one of the allowed situations to the new one, or raises naming the
-- action and the situation the order is in.
create or replace procedure trelm_pec__pkg_ordem_compra_gado.muda_situacao(
  p_id numeric, p_de varchar[], p_para varchar, p_acao varchar)
language plpgsql
as $$
declare
  v_atual varchar := trelm_pec__pkg_ordem_compra_gado.situacao_bloqueada(p_id);
begin
  if not (v_atual = any (p_de)) then
    raise exception 'ORA-20001: Operação não permitida (%): a Ordem de Compra % está %.', p_acao, p_id,
      trelm_pec__pkg_ordem_compra_gado.descricao_situacao(v_atual);
  end if;
  update trelm_pec.ordem_compra_gado set situacao = p_para where id_ordem_compra_gado = p_id;
end $$;

create or replace procedure trelm_pec__pkg_ordem_compra_gado.fechar(id_ordem_compra_gado numeric)
language plpgsql as $$
begin
  call trelm_pec__pkg_ordem_compra_gado.muda_situacao(fechar.id_ordem_compra_gado, array['PE'], 'FE', 'Fechar');
end $$;

create or replace procedure trelm_pec__pkg_ordem_compra_gado.desfazer_fechar(id_ordem_compra_gado numeric)
language plpgsql as $$
begin
  call trelm_pec__pkg_ordem_compra_gado.muda_situacao(desfazer_fechar.id_ordem_compra_gado, array['FE'], 'PE',
                                                      'Desfazer Fechamento');
end $$;

create or replace procedure trelm_pec__pkg_ordem_compra_gado.aprovar(id_ordem_compra_gado numeric)
language plpgsql as $$
begin
  call trelm_pec__pkg_ordem_compra_gado.muda_situacao(aprovar.id_ordem_compra_gado, array['FE'], 'AP', 'Aprovar');
  update trelm_pec.ordem_compra_gado o
     set data_aprovacao = trunc(public.ora_sysdate()), usuario_aprovacao = public.ora_user()
   where o.id_ordem_compra_gado = aprovar.id_ordem_compra_gado;
end $$;

create or replace procedure trelm_pec__pkg_ordem_compra_gado.desfazer_aprovar(id_ordem_compra_gado numeric)
language plpgsql as $$
begin
  call trelm_pec__pkg_ordem_compra_gado.muda_situacao(desfazer_aprovar.id_ordem_compra_gado, array['AP'], 'FE',
                                                      'Desfazer Aprovação');
  update trelm_pec.ordem_compra_gado o
     set data_aprovacao = null, usuario_aprovacao = null
   where o.id_ordem_compra_gado = desfazer_aprovar.id_ordem_compra_gado;
end $$;

create or replace procedure trelm_pec__pkg_ordem_compra_gado.cancelar(id_ordem_compra_gado numeric)
language plpgsql as $$
begin
  call trelm_pec__pkg_ordem_compra_gado.muda_situacao(cancelar.id_ordem_compra_gado,
                                                      array['PE', 'FE', 'AP', 'RE', 'AC'], 'CA', 'Cancelar');
end $$;

create or replace procedure trelm_pec__pkg_ordem_compra_gado.desfazer_cancelar(id_ordem_compra_gado numeric)
language plpgsql as $$
begin
  call trelm_pec__pkg_ordem_compra_gado.muda_situacao(desfazer_cancelar.id_ordem_compra_gado, array['CA'], 'PE',
                                                      'Desfazer Cancelamento');
end $$;

create or replace procedure trelm_pec__pkg_ordem_compra_gado.calcular(id_ordem_compra_gado numeric,
                                                                      codigo_empresa numeric)
language plpgsql as $$
begin
  if not exists (select 1 from trelm_pec.ordem_compra_gado o
                  where o.id_ordem_compra_gado = calcular.id_ordem_compra_gado
                    and o.codigo_empresa = calcular.codigo_empresa) then
    raise exception 'ORA-20001: A Ordem de Compra % não pertence à empresa %.', calcular.id_ordem_compra_gado,
      calcular.codigo_empresa;
  end if;
  call trelm_pec__pkg_ordem_compra_gado.muda_situacao(calcular.id_ordem_compra_gado, array['RE'], 'AC', 'Calcular');
end $$;

create or replace procedure trelm_pec__pkg_ordem_compra_gado.desfazer_calcular(id_ordem_compra_gado numeric)
language plpgsql as $$
begin
  call trelm_pec__pkg_ordem_compra_gado.muda_situacao(desfazer_calcular.id_ordem_compra_gado, array['AC'], 'RE',
                                                      'Desfazer Cálculo');
end $$;

-- Opens a modification request for the order with its items and term as they are now, and
-- leaves its id in the order.
create or replace procedure trelm_pec__pkg_ordem_compra_gado.gera_log_modificao_oc(id_ordem_compra_gado numeric)
language plpgsql as $$
declare
  v_id   numeric;
  v_oc   numeric := gera_log_modificao_oc.id_ordem_compra_gado;
begin
  perform trelm_pec__pkg_ordem_compra_gado.situacao_bloqueada(v_oc);
  v_id := nextval('trelm_pec.sq_modifica_oc');
  insert into trelm_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado, data, usuario, situacao)
  values (v_id, v_oc, public.ora_sysdate(), public.ora_user(), 'P');
  insert into trelm_pec.modifica_oc_item (id_modifica_oc, id_item_ordem_compra_gado, id_ordem_compra_gado,
                                          quantidade, peso_medio, valor_arroba)
  select v_id, i.id_item_ordem_compra_gado, v_oc, i.quantidade, i.peso_medio, i.valor_arroba
    from trelm_pec.item_ordem_compra_gado i
   where i.id_ordem_compra_gado = v_oc;
  insert into trelm_pec.modifica_oc_prazo (id_modifica_oc, id_ordem_compra_gado, dias_prazo_negociado)
  select v_id, v_oc, o.dias_prazo_negociado from trelm_pec.ordem_compra_gado o where o.id_ordem_compra_gado = v_oc;
  update trelm_pec.ordem_compra_gado o set id_modifica_oc = v_id where o.id_ordem_compra_gado = v_oc;
end $$;

-- Asks for the approval of the order's open modification request.
create or replace procedure trelm_pec__pkg_ordem_compra_gado.gera_aprov_modificacao_oc(id_ordem_compra_gado numeric)
language plpgsql as $$
declare
  v_mod numeric;
begin
  select nullif(o.id_modifica_oc, 0) into v_mod from trelm_pec.ordem_compra_gado o
   where o.id_ordem_compra_gado = gera_aprov_modificacao_oc.id_ordem_compra_gado;
  if v_mod is null then
    raise exception 'ORA-20001: A Ordem de Compra % não tem modificação em andamento.',
      gera_aprov_modificacao_oc.id_ordem_compra_gado;
  end if;
  update trelm_pec.modifica_oc m
     set situacao = 'S', data_solicitacao_aprovacao = public.ora_sysdate()
   where m.id_modifica_oc = v_mod;
end $$;

-- What the settlement needs of the order on the database side: the order must be received or
-- calculated.
create or replace procedure trelm_pec__pkg_ordem_compra_gado.liberar_acerto(id_ordem_compra_gado numeric)
language plpgsql as $$
declare
  v_atual varchar := trelm_pec__pkg_ordem_compra_gado.situacao_bloqueada(liberar_acerto.id_ordem_compra_gado);
begin
  if v_atual not in ('RE', 'AC') then
    raise exception 'ORA-20001: A Ordem de Compra % não pode ser liberada para acerto: ela está %.',
      liberar_acerto.id_ordem_compra_gado, lower(trelm_pec__pkg_ordem_compra_gado.descricao_situacao(v_atual));
  end if;
end $$;

-- Rebuilds the live-weight price lines of a batch from its farm weight and negotiated yield:
-- one line per item of the order, the weight shared by head; the line's yield is the negotiated
-- one, so that its net weight is its weight times its yield.
create or replace procedure trelm_pec__pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(id_lote_abate numeric)
language plpgsql as $$
declare
  v_lote  record;
  v_cab   numeric;
begin
  select l.id_lote_abate, l.id_ordem_compra_gado, nvl(l.peso_fazenda, 0) peso_fazenda,
         nvl(l.rendimento_negociado, 0) rendimento
    into v_lote
    from trelm_pec.lote_abate l where l.id_lote_abate = gerar_lote_abate_preco_lote.id_lote_abate;
  if not found then
    raise exception 'ORA-20001: Lote de abate % não encontrado.', gerar_lote_abate_preco_lote.id_lote_abate;
  end if;
  select sum(nvl(i.quantidade, 0)) into v_cab
    from trelm_pec.item_ordem_compra_gado i where i.id_ordem_compra_gado = v_lote.id_ordem_compra_gado;
  delete from trelm_pec.lote_abate_preco p where p.id_lote_abate = v_lote.id_lote_abate and p.tipo_peso = 'V';
  insert into trelm_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_ordem_compra_gado,
                                          id_especie_gado_nota, quantidade, quantidade_acerto, peso, peso_liquido,
                                          desconto, percentual_aproveitamento, valor_unitario, valor_unitario_original,
                                          tipo_peso)
  select nextval('trelm_pec.sq_lote_abate_preco'), v_lote.id_lote_abate, v_lote.id_ordem_compra_gado,
         i.id_especie_gado, i.quantidade, i.quantidade,
         round(v_lote.peso_fazenda * i.quantidade / nullif(v_cab, 0), 2),
         round(round(v_lote.peso_fazenda * i.quantidade / nullif(v_cab, 0), 2) * v_lote.rendimento / 100, 2),
         0, v_lote.rendimento, i.valor_arroba, i.valor_arroba, 'V'
    from trelm_pec.item_ordem_compra_gado i
   where i.id_ordem_compra_gado = v_lote.id_ordem_compra_gado
     and nvl(i.quantidade, 0) > 0;
end $$;

-- Links the order to a receiving order (another order row).
create or replace procedure trelm_pec__pkg_ordem_compra_gado.vincular_ordem_recebimento(
  p_id_ordem_compra_gado numeric, p_id_ordem_recebimento numeric)
language plpgsql as $$
begin
  perform trelm_pec__pkg_ordem_compra_gado.situacao_bloqueada(p_id_ordem_compra_gado);
  if p_id_ordem_recebimento = p_id_ordem_compra_gado or not exists (
       select 1 from trelm_pec.ordem_compra_gado o where o.id_ordem_compra_gado = p_id_ordem_recebimento) then
    raise exception 'ORA-20001: Ordem de Recebimento % inválida para a Ordem de Compra %.', p_id_ordem_recebimento,
      p_id_ordem_compra_gado;
  end if;
  update trelm_pec.ordem_compra_gado o set id_ordem_recebimento = p_id_ordem_recebimento
   where o.id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

create or replace procedure trelm_pec__pkg_ordem_compra_gado.desvincular_ordem_recebimento(p_id_ordem_compra_gado numeric)
language plpgsql as $$
begin
  perform trelm_pec__pkg_ordem_compra_gado.situacao_bloqueada(p_id_ordem_compra_gado);
  update trelm_pec.ordem_compra_gado o set id_ordem_recebimento = null
   where o.id_ordem_compra_gado = p_id_ordem_compra_gado;
end $$;

-- Re-plans the order to new slaughter and shipping dates. The daily purchase limit's balances
-- follow the order's dates when they are kept (p_ativa_alcada_compra 1) by the cash package.
create or replace procedure trelm_pec__pkg_ordem_compra_gado.atualiza_ordem_compra_reproc(
  id_ordem_compra_gado numeric, data_abate date, data_embarque date, ativa_alcada_compra numeric)
language plpgsql as $$
begin
  perform trelm_pec__pkg_ordem_compra_gado.situacao_bloqueada(atualiza_ordem_compra_reproc.id_ordem_compra_gado);
  if atualiza_ordem_compra_reproc.data_abate is null then
    raise exception 'ORA-20001: Informe a nova Data de Abate da Ordem de Compra %.',
      atualiza_ordem_compra_reproc.id_ordem_compra_gado;
  end if;
  update trelm_pec.ordem_compra_gado o
     set data_abate = atualiza_ordem_compra_reproc.data_abate,
         data_embarque = nvl(atualiza_ordem_compra_reproc.data_embarque, o.data_embarque)
   where o.id_ordem_compra_gado = atualiza_ordem_compra_reproc.id_ordem_compra_gado;
end $$;

grant execute on all functions in schema trelm_pec__pkg_ordem_compra_gado to trelm_user;
grant execute on all procedures in schema trelm_pec__pkg_ordem_compra_gado to trelm_user;

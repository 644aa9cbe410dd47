-- TRELM_VEN.PKG_DEVOLUCAO_PEDIDO: a customer's return of goods against a sales order.
--   inclui_devolucao: records the return (order, invoice, reason, rebate order, letter) in the
--     package's own table and gives back its new id.
--   atualiza_pedido: writes on the returned order's item of the product the value credited for
--     the returned quantity (DESCONTO), the returned quantity, the reason and the letter,
--     replacing what an earlier return wrote there; an unknown product is refused.
--   relaciona_instrucao: links a bank instruction recorded for the return to it.
create schema if not exists trelm_ven__pkg_devolucao_pedido authorization trelm;
grant usage on schema trelm_ven__pkg_devolucao_pedido to trelm_user;

create table if not exists trelm_ven.devolucao_pedido (
  id_devolucao_pedido              numeric(15) not null,
  sequencial_pedido                numeric(15) not null,
  sequencial_nota_saida            numeric(15),
  codigo_motivo_devolucao          numeric(15),
  sequencial_pedido_abatimento     numeric(15),
  tipo_devolucao                   varchar(1),
  data                             timestamp(0) default localtimestamp(0),
  usuario                          varchar(64) default upper(session_user),
  constraint pk_devolucao_pedido primary key (id_devolucao_pedido)
);
create sequence if not exists trelm_ven.sq_devolucao_pedido;
grant select, insert, update, delete on trelm_ven.devolucao_pedido to trelm_user;
grant usage, select on trelm_ven.sq_devolucao_pedido to trelm_user;

create table if not exists trelm_ven.devolucao_pedido_instrucao (
  id_devolucao_pedido              numeric(15) not null references trelm_ven.devolucao_pedido,
  id_instrucao                     numeric(15) not null,
  constraint pk_devolucao_pedido_instrucao primary key (id_devolucao_pedido, id_instrucao)
);
grant select, insert, update, delete on trelm_ven.devolucao_pedido_instrucao to trelm_user;

create or replace procedure trelm_ven__pkg_devolucao_pedido.inclui_devolucao(
  p_sequencial_pedido numeric, p_sequencial_nota_saida numeric, p_codigo_motivo_devolucao numeric,
  p_sequencial_pedido_abatimento numeric, p_tipo_devolucao varchar, inout p_id_devolucao_pedido numeric)
language plpgsql as $$
begin
  if not exists (select 1 from trelm_ven.pedido where sequencial_pedido = p_sequencial_pedido) then
    raise exception 'ORA-20001: Pedido % não encontrado.', p_sequencial_pedido;
  end if;
  p_id_devolucao_pedido := nextval('trelm_ven.sq_devolucao_pedido');
  insert into trelm_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido, sequencial_nota_saida,
      codigo_motivo_devolucao, sequencial_pedido_abatimento, tipo_devolucao)
  values (p_id_devolucao_pedido, p_sequencial_pedido, p_sequencial_nota_saida, p_codigo_motivo_devolucao,
      p_sequencial_pedido_abatimento, p_tipo_devolucao);
end $$;

create or replace procedure trelm_ven__pkg_devolucao_pedido.atualiza_pedido(
  p_id_devolucao_pedido numeric, p_sequencial_pedido numeric, p_codigo_motivo_devolucao numeric,
  p_sequencial_produto numeric, p_tipo_devolucao varchar, p_desconto numeric,
  p_quantidade_devolvida numeric, p_sequencial_pedido_abatimento numeric)
language plpgsql as $$
begin
  update trelm_ven.item_pedido
     set desconto = p_desconto,
         quantidade_devolvida = p_quantidade_devolvida,
         codigo_motivo_devolucao = p_codigo_motivo_devolucao,
         tipo_devolucao = p_tipo_devolucao
   where sequencial_pedido = p_sequencial_pedido
     and sequencial_produto = p_sequencial_produto;
  if not found then
    raise exception 'ORA-20002: Produto % não pertence ao pedido %.', p_sequencial_produto, p_sequencial_pedido;
  end if;
end $$;

create or replace procedure trelm_ven__pkg_devolucao_pedido.relaciona_instrucao(
  p_id_devolucao_pedido numeric, p_id_instrucao numeric)
language plpgsql as $$
begin
  insert into trelm_ven.devolucao_pedido_instrucao (id_devolucao_pedido, id_instrucao)
  values (p_id_devolucao_pedido, p_id_instrucao)
  on conflict do nothing;
end $$;

grant execute on all procedures in schema trelm_ven__pkg_devolucao_pedido to trelm_user;

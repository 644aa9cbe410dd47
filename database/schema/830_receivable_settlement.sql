-- Settling receivables: the settlement types and what they may settle, bank histories and
-- movement species, the receipt rows of every kind, the open-title view the liquidation lists,
-- the session-private scratch store of proposed settlement lines, and the rule that keeps a
-- title's received value and settlement in step with its receipts.

create sequence if not exists trelm_fin.sq_movimento_bancario start with 1000;
create sequence if not exists trelm_fin.sq_recebimento_titulo start with 1000;
create sequence if not exists trelm_fin.sq_recebimento_fatura start with 1000;

-- Settlement types: the bank account and history a bank settlement starts from, and whether the
-- clerk may change them.
alter table trelm_fin.tipo_baixa
  add column if not exists sequencial_conta_corrente numeric(15),
  add column if not exists permite_alterar_conta numeric(1),
  add column if not exists codigo_historico_bancario numeric(15),
  add column if not exists permite_alterar_historico numeric(1);

-- A row forbids the settlement type for titles of that collection species.
create table if not exists trelm_fin.tipo_baixa_especie_cobranca (
  codigo_tipo_baixa                numeric(15) not null,
  id_especie_cobranca              numeric(15) not null,
  constraint pk_tipo_baixa_especie_cobranca primary key (codigo_tipo_baixa, id_especie_cobranca)
);
-- Users and current accounts a settlement type is limited to (a type without rows is open to all).
create table if not exists trelm_fin.tipo_baixa_usuario (
  codigo_tipo_baixa                numeric(15) not null,
  username                         varchar(64) not null,
  constraint pk_tipo_baixa_usuario primary key (codigo_tipo_baixa, username)
);
create table if not exists trelm_fin.tipo_baixa_conta_corrente (
  codigo_tipo_baixa                numeric(15) not null,
  sequencial_conta_corrente        numeric(15) not null,
  constraint pk_tipo_baixa_conta_corrente primary key (codigo_tipo_baixa, sequencial_conta_corrente)
);

create table if not exists trelm_fin.especie_movimento (
  codigo_especie_movimento         varchar(10) not null,
  descricao                        varchar(200),
  tipo                             varchar(1),
  constraint pk_especie_movimento primary key (codigo_especie_movimento)
);
create table if not exists trelm_fin.historico_bancario (
  codigo_historico_bancario        numeric(15) not null,
  descricao                        varchar(200),
  codigo_especie_movimento         varchar(10),
  permite_alterar_especie          numeric(1),
  constraint pk_historico_bancario primary key (codigo_historico_bancario)
);

create index if not exists ix_movimento_bancario_documento
  on trelm_fin.movimento_bancario (sequencial_conta_corrente, documento);

-- Receipts through a bank movement.
create table if not exists trelm_fin.recebimento_titulo (
  sequencial_recebimento_titulo    numeric(15) not null,
  sequencial_titulo_receber        numeric(15) not null,
  constraint pk_recebimento_titulo primary key (sequencial_recebimento_titulo)
);
alter table trelm_fin.recebimento_titulo
  add column if not exists sequencial_movimento_bancario numeric(15),
  add column if not exists codigo_tipo_baixa numeric(15),
  add column if not exists data date,
  add column if not exists valor_bruto numeric,
  add column if not exists valor_liquido numeric,
  add column if not exists acrescimo1 numeric,
  add column if not exists acrescimo2 numeric,
  add column if not exists desconto1 numeric,
  add column if not exists desconto2 numeric,
  add column if not exists conta_acrescimo1 numeric(15),
  add column if not exists conta_acrescimo2 numeric(15),
  add column if not exists conta_desconto1 numeric(15),
  add column if not exists conta_desconto2 numeric(15);
alter table trelm_fin.recebimento_titulo
  alter column sequencial_recebimento_titulo set default nextval('trelm_fin.sq_recebimento_titulo');
create index if not exists ix_recebimento_titulo_movimento on trelm_fin.recebimento_titulo (sequencial_movimento_bancario);

-- Receipts by pre-dated cheque (written by the cheque settlement).
create table if not exists trelm_fin.recebimento_titulo_cheque (
  sequencial_recebimento_cheque    numeric(15) not null,
  sequencial_titulo_receber        numeric(15) not null,
  constraint pk_recebimento_titulo_cheque primary key (sequencial_recebimento_cheque)
);
alter table trelm_fin.recebimento_titulo_cheque
  add column if not exists codigo_tipo_baixa numeric(15),
  add column if not exists data date,
  add column if not exists valor_bruto numeric;

-- Receipts written by the liquidation itself (cash, payroll deduction, cancellation).
alter table trelm_fin.recebimento_fatura
  alter column sequencial_recebimento_fatura set default nextval('trelm_fin.sq_recebimento_fatura');
create index if not exists ix_recebimento_fatura_titulo on trelm_fin.recebimento_fatura (sequencial_titulo_receber);

-- The scratch store of proposed settlement lines. Rows carry the database session that wrote
-- them (the session number of the key lists) and the view shows only the current session's, so
-- two sessions, even of one database user, never see or touch each other's lines. Nothing is
-- created or dropped while sessions work; rows of sessions that are gone are removed when a
-- session prepares the store.
create unlogged table if not exists trelm_fin.work_recebimento_dados (
  sessao                           bigint not null default trelm.clausula_in_sessao(),
  pid                              integer not null default pg_backend_pid(),
  sequencial_movimento_bancario    numeric(15) not null default 1,
  sequencial_cheque_pre            numeric(15) not null default 1,
  sequencial_titulo_receber        numeric(15) not null,
  conta_acrescimo1                 numeric(15),
  codigo_tipo_baixa                numeric(3),
  valor_bruto                      numeric(12,2),
  valor_liquido                    numeric(12,2),
  acrescimo1                       numeric(8,2),
  acrescimo2                       numeric(8,2),
  desconto1                        numeric(8,2),
  desconto2                        numeric(8,2),
  data                             date,
  conta_acrescimo2                 numeric(15),
  conta_desconto1                  numeric(15),
  conta_desconto2                  numeric(15),
  observacao                       varchar(512)
);
create index if not exists ix_work_recebimento_sessao on trelm_fin.work_recebimento_dados (sessao, sequencial_titulo_receber);
revoke all on trelm_fin.work_recebimento_dados from trelm_user;

-- A line keeps an account only for an amount that is not 0, and its day without the time.
create or replace function trelm_fin.work_recebimento_regras() returns trigger
  language plpgsql as $$
begin
  new.data := date_trunc('day', new.data);
  if coalesce(new.acrescimo1, 0) = 0 then new.conta_acrescimo1 := null; end if;
  if coalesce(new.acrescimo2, 0) = 0 then new.conta_acrescimo2 := null; end if;
  if coalesce(new.desconto1, 0) = 0 then new.conta_desconto1 := null; end if;
  if coalesce(new.desconto2, 0) = 0 then new.conta_desconto2 := null; end if;
  return new;
end
$$;
drop trigger if exists trg_work_recebimento_regras on trelm_fin.work_recebimento_dados;
create trigger trg_work_recebimento_regras before insert or update on trelm_fin.work_recebimento_dados
  for each row execute function trelm_fin.work_recebimento_regras();

create or replace view trelm_fin.work_recebimento as
  select sequencial_movimento_bancario, sequencial_cheque_pre, sequencial_titulo_receber, conta_acrescimo1,
         codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2, data,
         conta_acrescimo2, conta_desconto1, conta_desconto2, observacao
    from trelm_fin.work_recebimento_dados
   where sessao = (select trelm.clausula_in_sessao());
grant select, insert, update, delete on trelm_fin.work_recebimento to trelm_user;

-- Empties the current session's lines and those of sessions that no longer exist. Never commits.
create or replace function trelm_fin.prepara_work_recebimento() returns void
  language plpgsql volatile security definer
  set search_path = pg_catalog
as $$
begin
  delete from trelm_fin.work_recebimento_dados d
   where d.sessao = trelm.clausula_in_sessao()
      or not exists (select 1 from pg_stat_activity a where a.pid = d.pid);
end
$$;
revoke all on function trelm_fin.prepara_work_recebimento() from public;
grant execute on function trelm_fin.prepara_work_recebimento() to trelm_user;

-- Open receivables as the liquidation lists them. The species comes from the title's species key:
-- installments and conversion titles carry only that.
create or replace view trelm_fin.v_titulo_receber_aberto as
  select t.sequencial_titulo_receber, t.codigo_empresa, t.codigo_empresa_local, t.codigo_cliente,
         t.codigo_representante,
         coalesce((select e.codigo_especie from trelm_fin.especie_titulo e
                    where e.sequencial_especie_titulo = t.sequencial_especie_titulo), t.codigo_especie)::varchar(4000) as codigo_especie,
         t.numero_titulo, t.numero_titulo_banco,
         c.razao_social as favorecido, t.data_vencimento, t.valor,
         greatest(coalesce(t.valor, 0) - coalesce(t.abatimento, 0) - coalesce(t.valor_recebido, 0), 0) as valor_aberto,
         (current_date - cast(t.data_vencimento as pg_catalog.date))::integer as dias_atraso,
         t.data_desconto, t.desconto, t.abatimento, t.id_especie_cobranca
    from trelm_fin.titulo_receber t
    left join trelm_fin.cliente c on c.codigo_cliente = t.codigo_cliente
   where t.data_baixa is null;
grant select on trelm_fin.v_titulo_receber_aberto to trelm_user;

-- A title's received value and settlement follow its receipts of every kind: VALOR_RECEBIDO is
-- the gross of its bank, invoice and cheque receipts; once that reaches the title's value less
-- its abatement (or a cancellation receipt exists) the title is settled on the latest receipt's
-- date by its type and user, and it leaves the open list; removing receipts reopens it.
create or replace function trelm_fin.atualiza_recebido_titulo(p_titulo numeric) returns void
  language plpgsql as $$
declare
  v_recebido numeric;
  v_data date;
  v_tipo numeric;
  v_cancelado boolean;
  v_titulo trelm_fin.titulo_receber%rowtype;
begin
  select * into v_titulo from trelm_fin.titulo_receber where sequencial_titulo_receber = p_titulo for update;
  if not found then
    return;
  end if;
  with r as (
    select valor_bruto, data, codigo_tipo_baixa, sequencial_recebimento_titulo as k, 1 as o
      from trelm_fin.recebimento_titulo where sequencial_titulo_receber = p_titulo
    union all
    select valor_bruto, data, codigo_tipo_baixa, sequencial_recebimento_fatura, 2
      from trelm_fin.recebimento_fatura where sequencial_titulo_receber = p_titulo
    union all
    select valor_bruto, data, codigo_tipo_baixa, sequencial_recebimento_cheque, 3
      from trelm_fin.recebimento_titulo_cheque where sequencial_titulo_receber = p_titulo)
  select coalesce(sum(r.valor_bruto), 0),
         max(r.data),
         (select r2.codigo_tipo_baixa from r r2 order by r2.data desc nulls last, r2.o desc, r2.k desc limit 1),
         bool_or(b.tipo = 'N')
    into v_recebido, v_data, v_tipo, v_cancelado
    from r left join trelm_fin.tipo_baixa b on b.codigo_tipo_baixa = r.codigo_tipo_baixa;
  if v_data is not null and (coalesce(v_cancelado, false)
                             or v_recebido >= coalesce(v_titulo.valor, 0) - coalesce(v_titulo.abatimento, 0)) then
    update trelm_fin.titulo_receber
       set valor_recebido = v_recebido, data_baixa = v_data, codigo_tipo_baixa = v_tipo, usuario_baixa = upper(session_user)
     where sequencial_titulo_receber = p_titulo;
  else
    update trelm_fin.titulo_receber
       set valor_recebido = v_recebido, data_baixa = null, codigo_tipo_baixa = null, usuario_baixa = null
     where sequencial_titulo_receber = p_titulo;
  end if;
end
$$;

create or replace function trelm_fin.recebimento_atualiza_titulo() returns trigger
  language plpgsql as $$
begin
  if tg_op in ('UPDATE', 'DELETE') then
    perform trelm_fin.atualiza_recebido_titulo(old.sequencial_titulo_receber);
  end if;
  if tg_op in ('INSERT', 'UPDATE') and (tg_op = 'INSERT' or new.sequencial_titulo_receber is distinct from old.sequencial_titulo_receber
                                          or new.valor_bruto is distinct from old.valor_bruto or new.data is distinct from old.data) then
    perform trelm_fin.atualiza_recebido_titulo(new.sequencial_titulo_receber);
  end if;
  return null;
end
$$;
drop trigger if exists trg_recebimento_titulo_saldo on trelm_fin.recebimento_titulo;
create trigger trg_recebimento_titulo_saldo after insert or update or delete on trelm_fin.recebimento_titulo
  for each row execute function trelm_fin.recebimento_atualiza_titulo();
drop trigger if exists trg_recebimento_fatura_saldo on trelm_fin.recebimento_fatura;
create trigger trg_recebimento_fatura_saldo after insert or update or delete on trelm_fin.recebimento_fatura
  for each row execute function trelm_fin.recebimento_atualiza_titulo();
drop trigger if exists trg_recebimento_titulo_cheque_saldo on trelm_fin.recebimento_titulo_cheque;
create trigger trg_recebimento_titulo_cheque_saldo after insert or update or delete on trelm_fin.recebimento_titulo_cheque
  for each row execute function trelm_fin.recebimento_atualiza_titulo();

-- Bank instructions of one receivable: the remittances that carry them and the returns that
-- answer them, the instructions' key sequence, who may give each instruction, the approval steps
-- of an instruction, and what an instruction changes on its receivable (written by a trigger, so
-- every program that adds or deletes an instruction has the same effect).

create sequence if not exists trelm_fin.sq_instrucao_titulo start with 100000;

create table if not exists trelm_fin.remessa (
  sequencial_remessa               numeric(15) not null,
  numero_remessa                   numeric(15),
  data                             date,
  codigo_banco                     numeric(15),
  constraint pk_remessa primary key (sequencial_remessa)
);

create table if not exists trelm_fin.retorno (
  sequencial_retorno               numeric(15) not null,
  data                             date,
  codigo_banco                     numeric(15),
  constraint pk_retorno primary key (sequencial_retorno)
);

-- Users allowed to give an instruction; an instruction without listed users is open to everyone.
create table if not exists trelm_fin.instrucao_cobranca_usuario (
  codigo_instrucao_cobranca        numeric(15) not null,
  usuario                          varchar(64) not null,
  constraint pk_instrucao_cobranca_usuario primary key (codigo_instrucao_cobranca, usuario)
);

-- The approval steps ("V" visa, "A" approval) of an instruction share the payables' table.
alter table trelm_fin.titulo_pagar_aprovacao
  add column if not exists sequencial_instrucao_receber numeric(15);
alter table trelm_fin.titulo_pagar_aprovacao alter column sequencial_titulo_pagar drop not null;
create index if not exists ix_titulo_pagar_aprovacao_instrucao on trelm_fin.titulo_pagar_aprovacao (sequencial_instrucao_receber);

-- The receivable's value an instruction replaced, put back when the instruction is deleted.
alter table trelm_fin.instrucao_titulo add column if not exists valor_anterior numeric;

-- An instruction that changes its receivable (ATUALIZA_TITULO = 1) applies its complement:
-- field "A" adds the amount to the abatement, field "V" makes it the value. Deleting the
-- instruction undoes it (these instructions come off last-in, first-out). The complement is a
-- number typed with a decimal comma ("1.234,56") or a point ("10.50").
create or replace function trelm_fin.complemento_numerico(p_texto varchar) returns numeric
language sql immutable as $$
  select case
           when nullif(btrim(p_texto), '') is null or btrim(p_texto) = '.' then 0
           when position(',' in p_texto) > 0 then replace(replace(replace(p_texto, ' ', ''), '.', ''), ',', '.')::numeric
           else replace(p_texto, ' ', '')::numeric end
$$;

create or replace function trelm_fin.aplica_instrucao_titulo() returns trigger language plpgsql as $$
declare
  c trelm_fin.instrucao_cobranca%rowtype;
  r trelm_fin.instrucao_titulo%rowtype;
begin
  if tg_op = 'DELETE' then r := old; else r := new; end if;
  select * into c from trelm_fin.instrucao_cobranca where codigo_instrucao_cobranca = r.codigo_instrucao_cobranca;
  if not found or coalesce(c.atualiza_titulo, 0) <> 1 then
    return case when tg_op = 'DELETE' then old else new end;
  end if;
  if tg_op = 'INSERT' then
    if upper(c.campo_modificacao) = 'A' then
      update trelm_fin.titulo_receber
         set abatimento = coalesce(abatimento, 0) + trelm_fin.complemento_numerico(new.complemento)
       where sequencial_titulo_receber = new.sequencial_titulo_receber;
    elsif upper(c.campo_modificacao) = 'V' then
      select valor into new.valor_anterior from trelm_fin.titulo_receber
       where sequencial_titulo_receber = new.sequencial_titulo_receber;
      update trelm_fin.titulo_receber set valor = trelm_fin.complemento_numerico(new.complemento)
       where sequencial_titulo_receber = new.sequencial_titulo_receber;
    end if;
    return new;
  end if;
  if upper(c.campo_modificacao) = 'A' then
    update trelm_fin.titulo_receber
       set abatimento = coalesce(abatimento, 0) - trelm_fin.complemento_numerico(old.complemento)
     where sequencial_titulo_receber = old.sequencial_titulo_receber;
  elsif upper(c.campo_modificacao) = 'V' and old.valor_anterior is not null then
    update trelm_fin.titulo_receber set valor = old.valor_anterior
     where sequencial_titulo_receber = old.sequencial_titulo_receber;
  end if;
  return old;
end $$;

drop trigger if exists aplica_instrucao_titulo on trelm_fin.instrucao_titulo;
create trigger aplica_instrucao_titulo before insert or delete on trelm_fin.instrucao_titulo
  for each row execute function trelm_fin.aplica_instrucao_titulo();

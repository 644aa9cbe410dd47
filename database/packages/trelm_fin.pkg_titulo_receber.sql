-- TRELM_FIN.PKG_TITULO_RECEBER (the routines the shared checks call).
--   formatanumerotituloreceber: the receivable's number as documents show it: the number, the
--     separator and the installment, the installment zero-filled to the length of p_formato
--     ("00" gives 01, 02 ...); without a format the installment as it is; without an installment
--     the number alone.
--   valor_aberto(titulo [, data]): what is still to be received on a receivable at a date (today
--     when none): 0 once it was written off on or before that date; otherwise its value less its
--     abatement and what was received, never below 0; null for an unknown receivable.
--   valor_recebido_nominal(titulo): the nominal value received on a receivable: VALOR_RECEBIDO,
--     or, for one written off without it, its value less its abatement; 0 when nothing was received.
--   valor_atualizado(titulo, data): the open value at the date, plus, when the date is after the
--     due date, the fine and the daily interest for each day late, both read by their methods
--     (multa_percentual, mora_percentual below).
--   multa_gravada, mora_gravada, multa_percentual, mora_percentual: what a receivable's MULTA and
--     MORA_DIARIA hold, written and read back by the installation's methods (calculo_multa,
--     calculo_mora of TRELM.CONFIG_TRELM). Under calculo_multa "METODO_C" MULTA holds the fine's
--     amount (value x the species' percent / 100), under any other method the percent itself.
--     Under calculo_mora "METODO_C" MORA_DIARIA holds the daily percent, under any other method
--     the amount a day (value x the species' daily percent / 100). Every reader takes the percent
--     back and charges it on the value it charges (the title's value, or a slip's value in reais).
--   geranossonumero(titulo): gives the title its slip number (nosso número). A title whose
--     NUMERO_TITULO_BANCO is set and not "." keeps it. Otherwise the number is the one after the
--     last used: per bank (the bank's NUMERO_BOLETO) when the bank's TIPO_NUMERACAO_BOLETO is "B"
--     or null, per account (the account's NUMERO_BOLETO) when it is "C"; bank and account are the
--     correspondent ones when the title has a correspondent account, else the title's bank and its
--     account (the bank's default account when the title has none). An account that never
--     numbered starts at its NOSSO_NUMERO_INI. The counter row stays locked until the caller's
--     transaction ends, so two sessions never get one number; the number is written back to the
--     counter and to the title's NUMERO_TITULO_BANCO. It neither commits nor rolls back.
--   valor_liquidado(titulo, data [, indice]): what was received on a receivable up to a date, in
--     its own index (VALOR_RECEBIDO; 0 when it was settled after that date). The index argument is
--     accepted for the callers' sake.
--   aberto_linha, atualizado_linha, liquidado_linha: the same three rules over a title's own
--     columns, for lists that compute them for every row of their statement.
--   valor_cancelado(titulo): the value written off by a cancellation settlement (a settlement type
--     of TIPO "N"); 0 otherwise.
create schema if not exists trelm_fin__pkg_titulo_receber authorization trelm;
grant usage on schema trelm_fin__pkg_titulo_receber to trelm_user;

create or replace function trelm_fin__pkg_titulo_receber.formatanumerotituloreceber(
  p_codigo_empresa numeric, p_numero_titulo varchar, p_parcela numeric,
  p_separador varchar, p_formato varchar) returns varchar
language sql immutable as $$
  select case
           when p_parcela is null then p_numero_titulo
           when coalesce(length(p_formato), 0) = 0 then coalesce(p_numero_titulo, '') || coalesce(p_separador, '') || p_parcela::text
           else coalesce(p_numero_titulo, '') || coalesce(p_separador, '') || lpad(p_parcela::text, length(p_formato), '0')
         end
$$;

-- The open value from a title's own columns (the rule of valor_aberto; the lists call it with the
-- row's values, so that it runs inside their statement).
create or replace function trelm_fin__pkg_titulo_receber.aberto_linha(
  p_valor numeric, p_abatimento numeric, p_valor_recebido numeric, p_data_baixa date, p_data date) returns numeric
language sql stable as $$
  select case when p_data_baixa is not null and p_data_baixa <= coalesce(p_data, ora_sysdate()) then 0
              else greatest(coalesce(p_valor, 0) - coalesce(p_abatimento, 0) - coalesce(p_valor_recebido, 0), 0)
         end
$$;

create or replace function trelm_fin__pkg_titulo_receber.valor_aberto(
  p_sequencial_titulo_receber numeric, p_data date) returns numeric
language sql stable as $$
  select trelm_fin__pkg_titulo_receber.aberto_linha(t.valor, t.abatimento, t.valor_recebido, t.data_baixa, p_data)
    from trelm_fin.titulo_receber t
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;

create or replace function trelm_fin__pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber numeric)
returns numeric
language sql stable as $$
  select trelm_fin__pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber, ora_sysdate())
$$;

create or replace function trelm_fin__pkg_titulo_receber.valor_recebido_nominal(p_sequencial_titulo_receber numeric)
returns numeric
language sql stable as $$
  select coalesce((select case when t.valor_recebido is null and t.data_baixa is not null
                               then coalesce(t.valor, 0) - coalesce(t.abatimento, 0)
                               else coalesce(t.valor_recebido, 0) end
                     from trelm_fin.titulo_receber t
                    where t.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
$$;

-- Whether a method of the configuration ("calculo_multa", "calculo_mora") is "METODO_C".
create or replace function trelm_fin__pkg_titulo_receber.metodo_c(p_calculo varchar) returns boolean
language sql stable as $$
  select coalesce((select upper(case lower(p_calculo) when 'calculo_multa' then c.calculo_multa
                                                     when 'calculo_mora' then c.calculo_mora end) = 'METODO_C'
                     from trelm.config_trelm c limit 1), false)
$$;

-- What MULTA and MORA_DIARIA hold for a title of a value from its species' fine and daily percent.
create or replace function trelm_fin__pkg_titulo_receber.multa_gravada(p_valor numeric, p_percentual numeric) returns numeric
language sql stable as $$
  select case when trelm_fin__pkg_titulo_receber.metodo_c('calculo_multa') then coalesce(p_valor, 0) * p_percentual / 100
              else p_percentual end
$$;
create or replace function trelm_fin__pkg_titulo_receber.mora_gravada(p_valor numeric, p_percentual numeric) returns numeric
language sql stable as $$
  select case when trelm_fin__pkg_titulo_receber.metodo_c('calculo_mora') then p_percentual
              else coalesce(p_valor, 0) * p_percentual / 100 end
$$;

-- The fine's percent and the daily percent a title's columns hold, for a title of a value (0 for
-- an amount on a title of no value).
create or replace function trelm_fin__pkg_titulo_receber.multa_percentual(p_valor numeric, p_multa numeric) returns numeric
language sql stable as $$
  select case when not trelm_fin__pkg_titulo_receber.metodo_c('calculo_multa') then coalesce(p_multa, 0)
              when coalesce(p_valor, 0) = 0 then 0
              else coalesce(p_multa, 0) * 100 / p_valor end
$$;
create or replace function trelm_fin__pkg_titulo_receber.mora_percentual(p_valor numeric, p_mora_diaria numeric) returns numeric
language sql stable as $$
  select case when trelm_fin__pkg_titulo_receber.metodo_c('calculo_mora') then coalesce(p_mora_diaria, 0)
              when coalesce(p_valor, 0) = 0 then 0
              else coalesce(p_mora_diaria, 0) * 100 / p_valor end
$$;

-- The fine and the interest a title's own columns add at a date after its due date (0 otherwise,
-- and for a settled title): the fine once, the interest for each whole day late, each on its
-- value. Both dates count by their day: a date taken with its time of day (SYSDATE) is neither
-- late on the due day itself nor a fraction of a day later.
create or replace function trelm_fin__pkg_titulo_receber.multa_linha(
  p_valor numeric, p_data_baixa date, p_data_vencimento date, p_multa numeric, p_data date) returns numeric
language sql stable as $$
  select case when p_data_baixa is null and p_data::pg_catalog.date > p_data_vencimento::pg_catalog.date
              then round(coalesce(p_valor, 0) * trelm_fin__pkg_titulo_receber.multa_percentual(p_valor, p_multa) / 100, 2)
              else 0 end
$$;
create or replace function trelm_fin__pkg_titulo_receber.mora_linha(
  p_valor numeric, p_data_baixa date, p_data_vencimento date, p_mora_diaria numeric, p_data date) returns numeric
language sql stable as $$
  select case when p_data_baixa is null and p_data::pg_catalog.date > p_data_vencimento::pg_catalog.date
              then round(coalesce(p_valor, 0) * trelm_fin__pkg_titulo_receber.mora_percentual(p_valor, p_mora_diaria) / 100
                         * (p_data::pg_catalog.date - p_data_vencimento::pg_catalog.date), 2)
              else 0 end
$$;

-- The updated value from a title's own columns (the rule of valor_atualizado).
create or replace function trelm_fin__pkg_titulo_receber.atualizado_linha(
  p_valor numeric, p_abatimento numeric, p_valor_recebido numeric, p_data_baixa date, p_data_vencimento date,
  p_multa numeric, p_mora_diaria numeric, p_data date) returns numeric
language sql stable as $$
  select trelm_fin__pkg_titulo_receber.aberto_linha(p_valor, p_abatimento, p_valor_recebido, p_data_baixa, p_data)
         + trelm_fin__pkg_titulo_receber.multa_linha(p_valor, p_data_baixa, p_data_vencimento, p_multa, p_data)
         + trelm_fin__pkg_titulo_receber.mora_linha(p_valor, p_data_baixa, p_data_vencimento, p_mora_diaria, p_data)
$$;

create or replace function trelm_fin__pkg_titulo_receber.valor_atualizado(
  p_sequencial_titulo_receber numeric, p_data date) returns numeric
language sql stable as $$
  select trelm_fin__pkg_titulo_receber.atualizado_linha(t.valor, t.abatimento, t.valor_recebido, t.data_baixa,
                                                        t.data_vencimento, t.multa, t.mora_diaria, p_data)
    from trelm_fin.titulo_receber t
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;

create or replace procedure trelm_fin__pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber numeric)
language plpgsql as $$
declare
  v_titulo  trelm_fin.titulo_receber%rowtype;
  v_banco   numeric;
  v_conta   numeric;
  v_tipo    varchar;
  v_numero  numeric;
begin
  select * into v_titulo from trelm_fin.titulo_receber
   where sequencial_titulo_receber = p_sequencial_titulo_receber
     for update;
  if not found then
    raise exception 'Título a receber % não encontrado!', p_sequencial_titulo_receber;
  end if;
  if nullif(trim(v_titulo.numero_titulo_banco), '') is not null and trim(v_titulo.numero_titulo_banco) <> '.' then
    return;
  end if;
  if v_titulo.seq_conta_correspondente is not null then
    v_conta := v_titulo.seq_conta_correspondente;
    v_banco := coalesce(v_titulo.banco_correspondente,
                        (select c.codigo_banco from trelm_fin.conta_corrente c where c.sequencial_conta_corrente = v_conta));
  else
    v_banco := v_titulo.codigo_banco;
    v_conta := coalesce(v_titulo.sequencial_conta_corrente,
                        (select b.sequencial_conta_corrente from trelm_fin.banco b where b.codigo_banco = v_banco));
  end if;
  select coalesce(b.tipo_numeracao_boleto, 'B') into v_tipo from trelm_fin.banco b where b.codigo_banco = v_banco;
  if v_tipo = 'C' then
    update trelm_fin.conta_corrente c
       set numero_boleto = coalesce(c.numero_boleto, c.nosso_numero_ini - 1, 0) + 1
     where c.sequencial_conta_corrente = v_conta
    returning c.numero_boleto into v_numero;
  else
    update trelm_fin.banco b
       set numero_boleto = coalesce(b.numero_boleto, 0) + 1
     where b.codigo_banco = v_banco
    returning b.numero_boleto into v_numero;
  end if;
  if v_numero is null then
    raise exception 'Não foi possível numerar o boleto do título %: banco % ou conta % não cadastrados!',
      p_sequencial_titulo_receber, v_banco, v_conta;
  end if;
  update trelm_fin.titulo_receber
     set numero_titulo_banco = v_numero::text
   where sequencial_titulo_receber = p_sequencial_titulo_receber;
end
$$;

-- gera_titulo_complementar(titulo, numero, conta contábil, espécie, banco, conta, vencimento,
--   origem "C"/"S", tipo de valor "VA" aberto / "VT" atualizado): a new title copied from the
--   title with the given number, accounts, species, bank, due date and value (its open or
--   updated value today), without slip data; its fine and daily interest keep the old title's
--   percents, stored for the new value (one held as an amount follows the value); a conversion
--   row with the title as origin and the new one as destination. Neither commits nor rolls back.
create or replace procedure trelm_fin__pkg_titulo_receber.gera_titulo_complementar(
  p_sequencial_titulo_receber numeric, p_numero_titulo varchar, p_conta_contabil numeric,
  p_especie_cobranca numeric, p_banco numeric, p_conta_corrente numeric, p_data_vencimento date,
  p_origem_processo varchar, p_tipo_valor varchar)
language plpgsql as $$
declare
  v_novo      numeric;
  v_conversao numeric;
  v_valor     numeric;
begin
  v_valor := case when p_tipo_valor = 'VA'
                  then trelm_fin__pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber)
                  else trelm_fin__pkg_titulo_receber.valor_atualizado(p_sequencial_titulo_receber, ora_sysdate()::date) end;
  select coalesce(max(sequencial_titulo_receber), 0) + 1 into v_novo from trelm_fin.titulo_receber;
  insert into trelm_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
    sequencial_especie_titulo, codigo_representante, numero_titulo, codigo_empenho, id_especie_cobranca, codigo_banco,
    sequencial_conta_corrente, data_emissao, data_vencimento, data_vencimento_original, valor, multa, mora_diaria,
    codigo_indice, data_criacao)
  select v_novo, t.codigo_empresa, t.codigo_empresa_local, t.codigo_cliente, t.sequencial_especie_titulo,
         t.codigo_representante, p_numero_titulo, p_conta_contabil, p_especie_cobranca, p_banco, nullif(p_conta_corrente, 0),
         ora_sysdate()::date, p_data_vencimento, p_data_vencimento, v_valor,
         trelm_fin__pkg_titulo_receber.multa_gravada(v_valor, trelm_fin__pkg_titulo_receber.multa_percentual(t.valor, t.multa)),
         trelm_fin__pkg_titulo_receber.mora_gravada(v_valor, trelm_fin__pkg_titulo_receber.mora_percentual(t.valor, t.mora_diaria)),
         t.codigo_indice,
         ora_sysdate()
    from trelm_fin.titulo_receber t
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber;
  if not found then
    raise exception 'Título a receber % não encontrado!', p_sequencial_titulo_receber;
  end if;
  v_conversao := nextval('trelm_fin.sq_conversao_titulo_receber');
  insert into trelm_fin.conversao_titulo_receber (sequencial_conversao, data, usuario, origem_processo, tipo_valor)
  values (v_conversao, ora_sysdate(), user, p_origem_processo, p_tipo_valor);
  insert into trelm_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, sequencial_titulo_origem,
                                                sequencial_titulo_destino, origem)
  values (nextval('trelm_fin.sq_item_conversao_receber'), v_conversao, p_sequencial_titulo_receber, null, 'B'),
         (nextval('trelm_fin.sq_item_conversao_receber'), v_conversao, null, v_novo, 'B');
end
$$;

-- exclui_titulo_complementar(titulo): removes the titles generated from the title and their
-- conversions. Neither commits nor rolls back.
create or replace procedure trelm_fin__pkg_titulo_receber.exclui_titulo_complementar(p_sequencial_titulo_receber numeric)
language plpgsql as $$
declare
  r record;
begin
  for r in select o.sequencial_conversao from trelm_fin.item_conversao_receber o
            where o.sequencial_titulo_origem = p_sequencial_titulo_receber loop
    delete from trelm_fin.titulo_receber t
     where t.sequencial_titulo_receber in (select d.sequencial_titulo_destino from trelm_fin.item_conversao_receber d
                                             where d.sequencial_conversao = r.sequencial_conversao);
    delete from trelm_fin.item_conversao_receber where sequencial_conversao = r.sequencial_conversao;
    delete from trelm_fin.conversao_titulo_receber where sequencial_conversao = r.sequencial_conversao;
  end loop;
end
$$;

grant execute on all functions in schema trelm_fin__pkg_titulo_receber to trelm_user;
-- What was received up to a date from a title's own columns (the rule of valor_liquidado).
create or replace function trelm_fin__pkg_titulo_receber.liquidado_linha(
  p_valor_recebido numeric, p_data_baixa date, p_data date) returns numeric
language sql stable as $$
  select case when p_data_baixa is not null and p_data_baixa > coalesce(p_data, ora_sysdate()) then 0
              else coalesce(p_valor_recebido, 0) end
$$;

create or replace function trelm_fin__pkg_titulo_receber.valor_liquidado(
  p_sequencial_titulo_receber numeric, p_data date, p_codigo_indice numeric) returns numeric
language sql stable as $$
  select trelm_fin__pkg_titulo_receber.liquidado_linha(t.valor_recebido, t.data_baixa, p_data)
    from trelm_fin.titulo_receber t
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;

create or replace function trelm_fin__pkg_titulo_receber.valor_liquidado(
  p_sequencial_titulo_receber numeric, p_data date) returns numeric
language sql stable as $$
  select trelm_fin__pkg_titulo_receber.valor_liquidado(p_sequencial_titulo_receber, p_data, null)
$$;

create or replace function trelm_fin__pkg_titulo_receber.valor_cancelado(p_sequencial_titulo_receber numeric) returns numeric
language sql stable as $$
  select coalesce((select coalesce(t.valor_recebido, 0)
                     from trelm_fin.titulo_receber t
                     join trelm_fin.tipo_baixa b on b.codigo_tipo_baixa = t.codigo_tipo_baixa
                    where t.sequencial_titulo_receber = p_sequencial_titulo_receber and b.tipo = 'N'), 0)
$$;

grant execute on all procedures in schema trelm_fin__pkg_titulo_receber to trelm_user;

-- valor_recebido_todos(titulo): everything received on a receivable, whatever the means (here
-- VALOR_RECEBIDO, 0 when none).
create or replace function trelm_fin__pkg_titulo_receber.valor_recebido_todos(p_sequencial_titulo_receber numeric)
returns numeric
language sql stable as $$
  select coalesce((select coalesce(t.valor_recebido, 0) from trelm_fin.titulo_receber t
                    where t.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
$$;
grant execute on function trelm_fin__pkg_titulo_receber.valor_recebido_todos(numeric) to trelm_user;

-- codigo_transacao(titulo, tipo): the settlement transaction of a receivable for a kind of
-- settlement: the lowest transaction of the receivable's settlement kinds of that TIPO.
create or replace function trelm_fin__pkg_titulo_receber.codigo_transacao(p_sequencial_titulo_receber numeric, p_tipo varchar)
returns numeric
language sql stable as $$
  select min(x.id_transacao)
    from trelm_fin.transacao_tipo_baixa x
    join trelm_fin.tipo_baixa b on b.codigo_tipo_baixa = x.codigo_tipo_baixa
   where b.tipo = p_tipo
     and x.codigo_tipo_baixa in (select r.codigo_tipo_baixa from trelm_fin.recebimento_titulo r
                                  where r.sequencial_titulo_receber = p_sequencial_titulo_receber
                                 union all
                                 select f.codigo_tipo_baixa from trelm_fin.recebimento_fatura f
                                  where f.sequencial_titulo_receber = p_sequencial_titulo_receber
                                 union all
                                 select t.codigo_tipo_baixa from trelm_fin.titulo_receber t
                                  where t.sequencial_titulo_receber = p_sequencial_titulo_receber)
$$;
grant execute on function trelm_fin__pkg_titulo_receber.codigo_transacao(numeric, varchar) to trelm_user;

-- possui_retirada_banco(titulo): 1 when the receivable carries the instruction that withdraws it
-- from the bank (CODIGO_INSTRUCAO_CANCELAMENTO of its company's sales parameters), else 0.
create or replace function trelm_fin__pkg_titulo_receber.possui_retirada_banco(p_sequencial_titulo_receber numeric)
returns integer
language sql stable as $$
  select case when exists (select 1 from trelm_fin.titulo_receber t
                             join trelm_ven.parametros p on p.codigo_empresa = t.codigo_empresa
                             join trelm_fin.instrucao_titulo i on i.sequencial_titulo_receber = t.sequencial_titulo_receber
                                                              and i.codigo_instrucao_cobranca = p.codigo_instrucao_cancelamento
                            where t.sequencial_titulo_receber = p_sequencial_titulo_receber) then 1 else 0 end
$$;
grant execute on function trelm_fin__pkg_titulo_receber.possui_retirada_banco(numeric) to trelm_user;

-- valor_multa(titulo, data), valor_mora(titulo, data): the two parts valor_atualizado adds to the
-- open value at a date after the due date (0 otherwise, and for a settled title).
create or replace function trelm_fin__pkg_titulo_receber.valor_multa(p_sequencial_titulo_receber numeric, p_data date)
returns numeric
language sql stable as $$
  select trelm_fin__pkg_titulo_receber.multa_linha(t.valor, t.data_baixa, t.data_vencimento, t.multa, p_data)
    from trelm_fin.titulo_receber t
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;
create or replace function trelm_fin__pkg_titulo_receber.valor_mora(p_sequencial_titulo_receber numeric, p_data date)
returns numeric
language sql stable as $$
  select trelm_fin__pkg_titulo_receber.mora_linha(t.valor, t.data_baixa, t.data_vencimento, t.mora_diaria, p_data)
    from trelm_fin.titulo_receber t
   where t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;
grant execute on function trelm_fin__pkg_titulo_receber.valor_multa(numeric, date) to trelm_user;
grant execute on function trelm_fin__pkg_titulo_receber.valor_mora(numeric, date) to trelm_user;

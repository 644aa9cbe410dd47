-- TRELM_FIN.PKG_TITULO_PAGAR (the routines the shared checks call).
--   liberacaovencimentopagar: whether a payable's short due date has been released for the user
--     (not 0 = released). No release is recorded by this stand-in, so it answers 0.
--   valorcompensacaoadiantamento: how much of an advance payable has already been compensated:
--     the paid value of the invoice instalments it paid (TRELM_MAT.VENCIMENTOS_NOTA); 0 when none.
--   valor_atualizado(titulo, data): what the payable costs on that date, by the payable editor's
--     own rule: 0 once written off; else the value less the abatement, plus the fine and the daily
--     interest when late (a due date on the weekend before a Monday is not late that Monday;
--     without an original due date never late),
--     plus the fixed interest, less the discount up to its date (or the daily discount for each
--     day before the original due date; with an abatement only one of the two), plus the slip fee.
--   valor_liquidado(titulo, data [, indice]): the part of the payable's value settled up to that
--     date (its payments' VALOR_BRUTO; the whole value less the abatement for one written off
--     without payments), in the payable's currency, or converted by the rates of that date into
--     the index given.
--   valor_aberto(titulo [, data]): 0 once written off on or before the date (today when none);
--     else the value less the abatement, what was settled up to the date and the advance
--     compensation, never below 0.
--   valor_pago(titulo): the money paid on the payable (its payments' VALOR_LIQUIDO; VALOR_PAGO of
--     the payable for one written off without payments); 0 when nothing was paid.
--   concatena_numero_titulo / concatena_data_emissao / concatena_data_vencimento /
--   concatena_obs_titulo_recibo (fornecedor, data): the numbers, issue dates, due dates or receipt
--     observations of the supplier's payables written off on that date, in key order, ", "-joined.
create schema if not exists trelm_fin__pkg_titulo_pagar authorization trelm;
grant usage on schema trelm_fin__pkg_titulo_pagar to trelm_user;

create or replace function trelm_fin__pkg_titulo_pagar.liberacaovencimentopagar(
  p_codigo_empresa numeric, p_codigo_fornecedor numeric, p_numero_titulo varchar,
  p_usuario_liberado varchar, p_data_vencimento date) returns integer
language sql stable as $$ select 0 $$;

create or replace function trelm_fin__pkg_titulo_pagar.valorcompensacaoadiantamento(
  p_sequencial_titulo_pagar numeric) returns numeric
language sql stable as $$
  select coalesce(sum(v.valor_pago), 0)
    from trelm_mat.vencimentos_nota v
   where v.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;

-- The payable editor's amount for a day (see the head of the file).
create or replace function trelm_fin__pkg_titulo_pagar.valor_atualizado(
  p_sequencial_titulo_pagar numeric, p_data date) returns numeric
language plpgsql stable as $$
declare
  t trelm_fin.titulo_pagar%rowtype;
  hoje pg_catalog.date := coalesce(p_data, ora_sysdate())::timestamp::pg_catalog.date;
  venc pg_catalog.date;
  ref pg_catalog.date;
  base numeric;
  multa numeric := 0;
  mora numeric := 0;
  juros numeric := 0;
  desconto numeric := 0;
  diario numeric := 0;
  bruto numeric;
  liquido numeric;
begin
  select * into t from trelm_fin.titulo_pagar x where x.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  if not found then
    return null;
  end if;
  if t.data_baixa is not null then
    return 0;
  end if;
  base := coalesce(t.valor, 0);
  if coalesce(t.abatimento, 0) > 0 then
    base := base - t.abatimento;
  end if;
  venc := t.data_vencimento_original::timestamp::pg_catalog.date;
  -- Without an original due date the payable is never late.
  ref := coalesce(venc, hoje);
  if venc is not null and extract(isodow from hoje) = 1 then
    if extract(isodow from venc) = 6 then
      ref := venc + 2;
    elsif extract(isodow from venc) = 7 then
      ref := venc + 1;
    end if;
  end if;
  if hoje - ref > 0 and coalesce(t.multa, 0) > 0 then
    multa := t.multa;
  end if;
  if hoje - ref > 0 and coalesce(t.mora_diaria, 0) > 0 then
    mora := (hoje - ref) * t.mora_diaria;
  end if;
  if coalesce(t.valor_juros, 0) > 0 then
    juros := t.valor_juros;
  end if;
  bruto := base + multa + mora + juros;
  if t.data_desconto is not null and t.data_desconto::timestamp::pg_catalog.date >= hoje
     and coalesce(t.desconto, 0) > 0 then
    desconto := case when t.tipo_desconto = 'P' then t.desconto / 100 * coalesce(t.valor, 0) else t.desconto end;
  end if;
  if venc is not null and venc > hoje and coalesce(t.desconto_diario, 0) > 0 then
    diario := t.desconto_diario * (venc - hoje);
  end if;
  if coalesce(t.abatimento, 0) <= 0 then
    liquido := bruto - desconto - diario;
  elsif desconto > 0 then
    liquido := bruto - desconto;
  else
    liquido := bruto - diario;
  end if;
  return liquido + coalesce(t.taxa_boleto, 0);
end $$;

create or replace function trelm_fin__pkg_titulo_pagar.valor_liquidado(
  p_sequencial_titulo_pagar numeric, p_data date, p_codigo_indice numeric) returns numeric
language plpgsql stable as $$
declare
  t trelm_fin.titulo_pagar%rowtype;
  ate pg_catalog.date := coalesce(p_data, ora_sysdate())::timestamp::pg_catalog.date;
  pago numeric;
  taxa_titulo numeric;
  taxa_destino numeric;
begin
  select * into t from trelm_fin.titulo_pagar x where x.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
  if not found then
    return null;
  end if;
  select sum(p.valor_bruto) into pago
    from trelm_fin.pagamento_titulo p
   where p.sequencial_titulo_pagar = p_sequencial_titulo_pagar
     and p.data::timestamp::pg_catalog.date <= ate;
  if pago is null then
    pago := case when t.data_baixa is not null and t.data_baixa::timestamp::pg_catalog.date <= ate
                 then coalesce(t.valor, 0) - coalesce(t.abatimento, 0) else 0 end;
  end if;
  if p_codigo_indice is null or p_codigo_indice = coalesce(t.codigo_indice, 1) then
    return pago;
  end if;
  taxa_titulo := trelm_fin.valor_indice(coalesce(t.codigo_indice, 1), p_data);
  taxa_destino := trelm_fin.valor_indice(p_codigo_indice, p_data);
  if coalesce(taxa_destino, 0) = 0 then
    return null;
  end if;
  return pago * coalesce(taxa_titulo, 1) / taxa_destino;
end $$;

create or replace function trelm_fin__pkg_titulo_pagar.valor_liquidado(
  p_sequencial_titulo_pagar numeric, p_data date) returns numeric
language sql stable as $$
  select trelm_fin__pkg_titulo_pagar.valor_liquidado(p_sequencial_titulo_pagar, p_data, null)
$$;

create or replace function trelm_fin__pkg_titulo_pagar.valor_aberto(
  p_sequencial_titulo_pagar numeric, p_data date) returns numeric
language sql stable as $$
  select case when t.data_baixa is not null
               and t.data_baixa::timestamp::pg_catalog.date
                   <= coalesce(p_data, ora_sysdate())::timestamp::pg_catalog.date then 0
              else greatest(coalesce(t.valor, 0) - coalesce(t.abatimento, 0)
                            - coalesce(trelm_fin__pkg_titulo_pagar.valor_liquidado(t.sequencial_titulo_pagar, p_data), 0)
                            - coalesce(trelm_fin__pkg_titulo_pagar.valorcompensacaoadiantamento(t.sequencial_titulo_pagar), 0),
                            0)
         end
    from trelm_fin.titulo_pagar t
   where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
$$;

create or replace function trelm_fin__pkg_titulo_pagar.valor_aberto(p_sequencial_titulo_pagar numeric)
returns numeric
language sql stable as $$
  select trelm_fin__pkg_titulo_pagar.valor_aberto(p_sequencial_titulo_pagar, ora_sysdate())
$$;

create or replace function trelm_fin__pkg_titulo_pagar.valor_pago(p_sequencial_titulo_pagar numeric)
returns numeric
language sql stable as $$
  select coalesce((select sum(p.valor_liquido) from trelm_fin.pagamento_titulo p
                    where p.sequencial_titulo_pagar = p_sequencial_titulo_pagar),
                  (select t.valor_pago from trelm_fin.titulo_pagar t
                    where t.sequencial_titulo_pagar = p_sequencial_titulo_pagar and t.data_baixa is not null),
                  0)
$$;

-- The supplier's payables a payment receipt names. When the session selected payables for the
-- receipt (key 0 of the key lists): those of the supplier, and with a date only those settled or
-- paid on it. Without a selection: the supplier's payables written off on the date.
create or replace function trelm_fin__pkg_titulo_pagar.titulos_recibo(p_codigo_fornecedor numeric, p_data date)
returns setof trelm_fin.titulo_pagar
language sql stable as $$
  select t.* from trelm_fin.titulo_pagar t
   where t.codigo_fornecedor = p_codigo_fornecedor
     and case when exists (select 1 from trelm.clausula_in c where c.chave = 0)
              then t.sequencial_titulo_pagar in (select c.numero from trelm.clausula_in c where c.chave = 0)
                   and (p_data is null
                        or t.data_baixa::timestamp::pg_catalog.date = p_data::timestamp::pg_catalog.date
                        or exists (select 1 from trelm_fin.pagamento_titulo p
                                    where p.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                                      and p.data::timestamp::pg_catalog.date = p_data::timestamp::pg_catalog.date))
              else t.data_baixa::timestamp::pg_catalog.date = p_data::timestamp::pg_catalog.date end
   order by t.sequencial_titulo_pagar
$$;

create or replace function trelm_fin__pkg_titulo_pagar.concatena_numero_titulo(p_codigo_fornecedor numeric, p_data date)
returns varchar
language sql stable as $$
  select string_agg(t.numero_titulo, ', ')::varchar
    from trelm_fin__pkg_titulo_pagar.titulos_recibo(p_codigo_fornecedor, p_data) t
   where t.numero_titulo is not null
$$;

create or replace function trelm_fin__pkg_titulo_pagar.concatena_data_emissao(p_codigo_fornecedor numeric, p_data date)
returns varchar
language sql stable as $$
  select string_agg(pg_catalog.to_char(t.data_emissao::timestamp, 'DD/MM/YYYY'), ', ')::varchar
    from trelm_fin__pkg_titulo_pagar.titulos_recibo(p_codigo_fornecedor, p_data) t
   where t.data_emissao is not null
$$;

create or replace function trelm_fin__pkg_titulo_pagar.concatena_data_vencimento(p_codigo_fornecedor numeric, p_data date)
returns varchar
language sql stable as $$
  select string_agg(pg_catalog.to_char(t.data_vencimento::timestamp, 'DD/MM/YYYY'), ', ')::varchar
    from trelm_fin__pkg_titulo_pagar.titulos_recibo(p_codigo_fornecedor, p_data) t
   where t.data_vencimento is not null
$$;

create or replace function trelm_fin__pkg_titulo_pagar.concatena_obs_titulo_recibo(p_codigo_fornecedor numeric, p_data date)
returns varchar
language sql stable as $$
  select string_agg(trim(t.observacao_recibo), ', ')::varchar
    from trelm_fin__pkg_titulo_pagar.titulos_recibo(p_codigo_fornecedor, p_data) t
   where nullif(trim(t.observacao_recibo), '') is not null
$$;

grant execute on all functions in schema trelm_fin__pkg_titulo_pagar to trelm_user;

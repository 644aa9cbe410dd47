-- TRELM_PEC.PKG_ACERTO: the settlement's arithmetic that lives in the database. No routine
-- commits; an error is raised as "ORA-200nn: message" (the error window shows the message).
--
-- Reading:
--   concatena_nota_entrada_acerto(acerto): the numbers of the settlement's incoming invoices (its
--     own and those of its settlement-invoice rows), ascending, separated by ", "; null when none.
--   imprime_despesas_acessorias(ordem): 1 when the company's settlement parameters spread the ICMS
--     advance over the invoice as accessory expenses (IMPRIME_DESPESAS_ACESSORIAS = 1) and the order
--     does not set it aside (DESCONSIDERA_DESPESA_ACESSORIA not 1); else 0.
--   tfsa_utiliza(ordem): the company's TFSA_UTILIZA (0 when unset).
--   valor_devolucao_acerto(acerto): the total of the settlement's return lines; null when none.
--   valida_acerto(ordem): raises when an open settlement of the order may not be closed: it has no
--     slaughter batch, it has no incoming invoice, or its net value is negative.
--
-- Writing (open settlements only, except the TFSA, which runs after closing):
--   Funds (calcular_/desfazer_ fundepec, fundeinfra, fundesa): a fund retention leaves the
--   settlement: calculating first undoes what the settlement holds of that fund, then, when the
--   company uses it, stores the fund's value (VALOR_FUNDEPEC, VALOR_FUNDEINFRA, VALOR_FUNDESA and
--   its rate), takes it from the settlement's VALOR_LIQUIDO and from its payment lines; undoing
--   gives it back and sets the value to 0. Values, rounded to the cent:
--     FUNDEPEC   (DESCONTAR_FUNDEPEC = 1): VALOR_BRUTO x ALIQUOTA_FUNDEPEC / 100;
--     FUNDEINFRA (DESCONTAR_FUNDEINFRA = 1): VALOR_BRUTO x ALIQUOTA_FUNDEINFRA / 100, also written
--                as a taxation row of type TIPO_IMPOSTO_FUNDEINFRA on the settlement's invoice;
--     FUNDESA    (FUNDESA_CALCULAR = 1): the heads of the settlement's batches x ALIQUOTA_FUNDEPEC
--                (the parameters' per-head value when the company does not deduct FUNDEPEC).
--   Payment lines: a change is spread over the settlement's payment lines of situation "C" (those
--   of complement occurrences aside) in proportion to their values, the rounding on the line of
--   lowest key; their payables follow (see database/schema/280_settlement_payables.sql).
--   calcular_tfsa(nota, empresa): TFSA = the heads of the invoice's items x the value of the index
--     TFSA_CODIGO_INDICE on the invoice's issue date (its latest value up to then); stored in the
--     invoice's DESCONTO_TFSA, written as a debit occurrence TFSA_CODIGO_OCORRENCIA of origin "A" of
--     the settlement, and taken from the invoice's payment lines. It undoes an earlier TFSA first
--     and never changes ENCERRADO. desfazer_tfsa gives it back and sets DESCONTO_TFSA to 0.
--   gera_item_precoce(empresa, acerto, nota, lote): when the company pays the early-slaughter
--     incentive (UTILIZA_NOVILHO_PRECOCE = 1) and the batch is of early-slaughter steers with an
--     incentive not yet used, writes it as an item of the invoice (INCENTIVO_PRECOCE 1, species
--     ID_ESPECIE_GADO_NOVILHO or the batch's, the batch's heads) and sets the batch's
--     INCENTIVO_UTILIZADO to 1; otherwise nothing.
--   gera_acerto_nota_fiscal(acerto, linha): creates or updates the incoming invoice of a
--     settlement-invoice row of kind "J", "C" or "P" (origin "F", situation "F"; a complement for
--     "C") with its electronic document (the rancher's, emitter 1 and authorised, for "J" and "C";
--     the company's own, emitter 0 in typing "D", for "P") and its ICMS rows, and writes the
--     invoice's key into the row. Rows of kind "F" belong to the settlement's own invoice and are
--     left alone.
--   rateio_funrural_tributacao(acerto): rewrites the Funrural rows (tax type TIPO_IMPOSTO_FUNRURAL,
--     9 when unset) of the settlement's invoices: its VALOR_FUNRURAL spread over the invoices whose
--     electronic document is neither cancelled nor denied, in proportion to their values, the
--     rounding on the last one.
create schema if not exists trelm_pec__pkg_acerto authorization trelm;
grant usage on schema trelm_pec__pkg_acerto to trelm_user;

-- ---------------------------------------------------------------------------------------------
-- Reading

-- A value as the messages show it: 1.234,56.
create or replace function trelm_pec__pkg_acerto.formata_valor(p_valor numeric) returns varchar
language sql immutable as $$
  select translate(to_char(p_valor, 'FM999,999,999,990.00'), ',.', '.,')::varchar
$$;

create or replace function trelm_pec__pkg_acerto.concatena_nota_entrada_acerto(p_id_acerto numeric) returns varchar
language sql stable as $$
  select string_agg(x.nota_entrada, ', ' order by x.ordem, x.nota_entrada)::varchar
    from (select distinct ne.nota_entrada,
                 case when ne.nota_entrada ~ '^[0-9]{1,15}$' then ne.nota_entrada::numeric end ordem
            from trelm_mat.nota_entrada ne
           where ne.nota_entrada is not null
             and (ne.sequencial_nota_entrada in (select a.sequencial_nota_entrada from trelm_pec.acerto a
                                                  where a.id_acerto = p_id_acerto)
                  or ne.sequencial_nota_entrada in (select n.sequencial_nota_entrada from trelm_pec.acerto_nota_fiscal n
                                                     where n.id_acerto = p_id_acerto))) x
$$;

create or replace function trelm_pec__pkg_acerto.imprime_despesas_acessorias(p_id_ordem_compra_gado numeric) returns numeric
language sql stable as $$
  select coalesce((select case when coalesce(p.imprime_despesas_acessorias, 0) = 1
                                and coalesce(o.desconsidera_despesa_acessoria, 0) <> 1 then 1 else 0 end
                     from trelm_pec.ordem_compra_gado o
                     join trelm_pec.parametros p on p.codigo_empresa = o.codigo_empresa
                    where o.id_ordem_compra_gado = p_id_ordem_compra_gado), 0)::numeric
$$;

create or replace function trelm_pec__pkg_acerto.tfsa_utiliza(p_id_ordem_compra_gado numeric) returns numeric
language sql stable as $$
  select coalesce((select coalesce(p.tfsa_utiliza, 0)
                     from trelm_pec.ordem_compra_gado o
                     join trelm_pec.parametros p on p.codigo_empresa = o.codigo_empresa
                    where o.id_ordem_compra_gado = p_id_ordem_compra_gado), 0)::numeric
$$;

create or replace function trelm_pec__pkg_acerto.valor_devolucao_acerto(p_id_acerto numeric) returns numeric
language sql stable as $$
  select sum(coalesce(d.valor_total, 0)) from trelm_pec.acerto_devolucao d where d.id_acerto = p_id_acerto
$$;

create or replace procedure trelm_pec__pkg_acerto.valida_acerto(p_id_ordem_compra_gado numeric)
language plpgsql as $$
declare
  a record;
begin
  if not exists (select 1 from trelm_pec.ordem_compra_gado o where o.id_ordem_compra_gado = p_id_ordem_compra_gado) then
    raise exception 'ORA-20020: Ordem de compra % não encontrada.', coalesce(p_id_ordem_compra_gado::text, '(vazia)');
  end if;
  for a in select * from trelm_pec.acerto x
            where x.id_ordem_compra_gado = p_id_ordem_compra_gado
              and coalesce(x.cancelado, 0) = 0 and coalesce(x.encerrado, 0) = 0
            order by x.id_acerto loop
    if not exists (select 1 from trelm_pec.acerto_lote l where l.id_acerto = a.id_acerto) then
      raise exception 'ORA-20021: O acerto % não tem lote abatido vinculado e não pode ser encerrado.', a.id_acerto;
    end if;
    if a.sequencial_nota_entrada is null
       and not exists (select 1 from trelm_pec.acerto_nota_fiscal n
                        where n.id_acerto = a.id_acerto and n.sequencial_nota_entrada is not null) then
      raise exception 'ORA-20022: O acerto % não tem nota fiscal de entrada gerada e não pode ser encerrado.', a.id_acerto;
    end if;
    if coalesce(a.valor_liquido, 0) < 0 then
      raise exception 'ORA-20023: O acerto % tem valor líquido negativo (%) e não pode ser encerrado.',
        a.id_acerto, trelm_pec__pkg_acerto.formata_valor(a.valor_liquido);
    end if;
  end loop;
end $$;

-- ---------------------------------------------------------------------------------------------
-- Helpers

-- The settlement, locked for the change; refused when it does not exist or (unless allowed) is closed.
create or replace function trelm_pec__pkg_acerto.acerto_para_alterar(p_id_acerto numeric, p_aceita_encerrado boolean default false)
returns trelm_pec.acerto
language plpgsql as $$
declare
  a trelm_pec.acerto%rowtype;
begin
  select * into a from trelm_pec.acerto x where x.id_acerto = p_id_acerto for update;
  if not found then
    raise exception 'ORA-20030: Acerto % não encontrado.', coalesce(p_id_acerto::text, '(vazio)');
  end if;
  if not p_aceita_encerrado and coalesce(a.encerrado, 0) = 1 then
    raise exception 'ORA-20031: O acerto % está encerrado e não pode ser alterado.', p_id_acerto;
  end if;
  return a;
end $$;

-- The settlement parameters of the company (the order's when none is given).
create or replace function trelm_pec__pkg_acerto.parametros(p_id_acerto numeric, p_codigo_empresa numeric)
returns trelm_pec.parametros
language plpgsql stable as $$
declare
  p trelm_pec.parametros%rowtype;
begin
  select * into p from trelm_pec.parametros x
   where x.codigo_empresa = coalesce(p_codigo_empresa,
                                     (select o.codigo_empresa from trelm_pec.acerto a
                                        join trelm_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
                                       where a.id_acerto = p_id_acerto));
  return p;
end $$;

-- Adds a value (negative to take) to the settlement's payment lines of situation "C" (of one
-- invoice when given), in proportion to their values; the rounding goes to the line of lowest key.
create or replace procedure trelm_pec__pkg_acerto.ajusta_parcelas(p_id_acerto numeric, p_sequencial_nota_entrada numeric,
                                                                  p_valor numeric)
language plpgsql as $$
declare
  total numeric;
  primeira numeric;
  resto numeric;
  l record;
  parte numeric;
  quantas integer;
begin
  if coalesce(p_valor, 0) = 0 then
    return;
  end if;
  select coalesce(sum(coalesce(f.valor, 0)), 0), min(f.id_acerto_forma_pagamento), count(*)
    into total, primeira, quantas
    from trelm_pec.acerto_forma_pagamento f
   where f.id_acerto = p_id_acerto and f.situacao_pagamento = 'C'
     and coalesce(f.nota_ocorrencia_complemento, 0) = 0
     and (p_sequencial_nota_entrada is null or f.sequencial_nota_entrada = p_sequencial_nota_entrada);
  if quantas = 0 then
    return;
  end if;
  resto := p_valor;
  for l in select f.id_acerto_forma_pagamento, f.valor from trelm_pec.acerto_forma_pagamento f
            where f.id_acerto = p_id_acerto and f.situacao_pagamento = 'C'
              and coalesce(f.nota_ocorrencia_complemento, 0) = 0
              and (p_sequencial_nota_entrada is null or f.sequencial_nota_entrada = p_sequencial_nota_entrada)
              and f.id_acerto_forma_pagamento <> primeira
            order by f.id_acerto_forma_pagamento loop
    parte := case when total = 0 then 0 else round(p_valor * coalesce(l.valor, 0) / total, 2) end;
    if parte <> 0 then
      update trelm_pec.acerto_forma_pagamento f set valor = coalesce(f.valor, 0) + parte
       where f.id_acerto_forma_pagamento = l.id_acerto_forma_pagamento;
      resto := resto - parte;
    end if;
  end loop;
  update trelm_pec.acerto_forma_pagamento f set valor = coalesce(f.valor, 0) + resto
   where f.id_acerto_forma_pagamento = primeira;
end $$;

-- The incoming invoice that carries the settlement's taxes: its own, else its first invoice row's.
create or replace function trelm_pec__pkg_acerto.nota_do_acerto(a trelm_pec.acerto) returns numeric
language sql stable as $$
  select coalesce(a.sequencial_nota_entrada,
                  (select n.sequencial_nota_entrada from trelm_pec.acerto_nota_fiscal n
                    where n.id_acerto = a.id_acerto and n.sequencial_nota_entrada is not null
                    order by n.id_acerto_nota_fiscal limit 1))
$$;

-- Heads of the settlement's batches: the price rows of the order's weight type.
create or replace function trelm_pec__pkg_acerto.cabecas_acerto(p_id_acerto numeric) returns numeric
language sql stable as $$
  select coalesce(sum(coalesce(p.quantidade_acerto, p.quantidade, 0)), 0)
    from trelm_pec.acerto a
    join trelm_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
    join trelm_pec.acerto_lote al on al.id_acerto = a.id_acerto
    join trelm_pec.lote_abate_preco p on p.id_lote_abate = al.id_lote_abate
   where a.id_acerto = p_id_acerto
     and coalesce(p.tipo_peso, 'V') = case when coalesce(o.peso_morto, 0) = 0 then 'V' else 'M' end
$$;

-- ---------------------------------------------------------------------------------------------
-- Fund retentions

create or replace procedure trelm_pec__pkg_acerto.retencao(p_id_acerto numeric, p_codigo_empresa numeric,
                                                           p_fundo varchar, p_calcular boolean)
language plpgsql as $$
declare
  a trelm_pec.acerto := trelm_pec__pkg_acerto.acerto_para_alterar(p_id_acerto);
  p trelm_pec.parametros := trelm_pec__pkg_acerto.parametros(p_id_acerto, p_codigo_empresa);
  anterior numeric;
  valor numeric := 0;
  aliquota numeric;
  nota numeric := trelm_pec__pkg_acerto.nota_do_acerto(a);
begin
  anterior := coalesce(case p_fundo when 'FUNDEPEC' then a.valor_fundepec
                                    when 'FUNDEINFRA' then a.valor_fundeinfra
                                    else a.valor_fundesa end, 0);
  if p_calcular then
    if p_fundo = 'FUNDEPEC' and coalesce(p.descontar_fundepec, 0) = 1 then
      aliquota := coalesce(p.aliquota_fundepec, 0);
      valor := round(coalesce(a.valor_bruto, 0) * aliquota / 100, 2);
    elsif p_fundo = 'FUNDEINFRA' and coalesce(p.descontar_fundeinfra, 0) = 1 then
      aliquota := coalesce(p.aliquota_fundeinfra, 0);
      valor := round(coalesce(a.valor_bruto, 0) * aliquota / 100, 2);
    elsif p_fundo = 'FUNDESA' and coalesce(p.fundesa_calcular, 0) = 1 then
      valor := round(trelm_pec__pkg_acerto.cabecas_acerto(p_id_acerto) * coalesce(p.aliquota_fundepec, 0), 2);
    end if;
    valor := greatest(valor, 0);
  end if;

  if p_fundo = 'FUNDEPEC' then
    update trelm_pec.acerto x set valor_fundepec = valor,
                                  aliquota_fundepec = coalesce(aliquota, x.aliquota_fundepec),
                                  valor_liquido = coalesce(x.valor_liquido, 0) + anterior - valor
     where x.id_acerto = p_id_acerto;
  elsif p_fundo = 'FUNDEINFRA' then
    update trelm_pec.acerto x set valor_fundeinfra = valor,
                                  aliquota_fundeinfra = coalesce(aliquota, x.aliquota_fundeinfra),
                                  valor_liquido = coalesce(x.valor_liquido, 0) + anterior - valor
     where x.id_acerto = p_id_acerto;
    if p.tipo_imposto_fundeinfra is not null then
      delete from trelm_mat.tributacao_entrada t
       where t.codigo_tipo_imposto = p.tipo_imposto_fundeinfra and t.origem = 'A'
         and t.sequencial_nota_entrada in (select a.sequencial_nota_entrada
                                           union select n.sequencial_nota_entrada from trelm_pec.acerto_nota_fiscal n
                                                  where n.id_acerto = p_id_acerto);
      if valor > 0 and nota is not null then
        insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,
                                                  codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo,
                                                  aliquota, imposto_creditado, origem, imposto_calculado, observacoes)
        values (nextval('trelm_mat.sq_tributacao_entrada'), nota, p.tipo_imposto_fundeinfra, 1, a.valor_bruto,
                aliquota, valor, 'A', 1, 'FUNDEINFRA do acerto ' || p_id_acerto);
      end if;
    end if;
  else
    update trelm_pec.acerto x set valor_fundesa = valor,
                                  valor_liquido = coalesce(x.valor_liquido, 0) + anterior - valor
     where x.id_acerto = p_id_acerto;
  end if;
  call trelm_pec__pkg_acerto.ajusta_parcelas(p_id_acerto, null, anterior - valor);
end $$;

create or replace procedure trelm_pec__pkg_acerto.calcular_fundepec(p_id_acerto numeric, p_codigo_empresa numeric)
language plpgsql as $$ begin call trelm_pec__pkg_acerto.retencao(p_id_acerto, p_codigo_empresa, 'FUNDEPEC', true); end $$;
create or replace procedure trelm_pec__pkg_acerto.desfazer_fundepec(p_id_acerto numeric, p_codigo_empresa numeric)
language plpgsql as $$ begin call trelm_pec__pkg_acerto.retencao(p_id_acerto, p_codigo_empresa, 'FUNDEPEC', false); end $$;
create or replace procedure trelm_pec__pkg_acerto.calcular_fundeinfra(p_id_acerto numeric, p_codigo_empresa numeric)
language plpgsql as $$ begin call trelm_pec__pkg_acerto.retencao(p_id_acerto, p_codigo_empresa, 'FUNDEINFRA', true); end $$;
create or replace procedure trelm_pec__pkg_acerto.desfazer_fundeinfra(p_id_acerto numeric, p_codigo_empresa numeric)
language plpgsql as $$ begin call trelm_pec__pkg_acerto.retencao(p_id_acerto, p_codigo_empresa, 'FUNDEINFRA', false); end $$;
create or replace procedure trelm_pec__pkg_acerto.calcular_fundesa(p_id_acerto numeric, p_codigo_empresa numeric)
language plpgsql as $$ begin call trelm_pec__pkg_acerto.retencao(p_id_acerto, p_codigo_empresa, 'FUNDESA', true); end $$;
create or replace procedure trelm_pec__pkg_acerto.desfazer_fundesa(p_id_acerto numeric, p_codigo_empresa numeric)
language plpgsql as $$ begin call trelm_pec__pkg_acerto.retencao(p_id_acerto, p_codigo_empresa, 'FUNDESA', false); end $$;

-- ---------------------------------------------------------------------------------------------
-- TFSA

-- The settlement and settlement-invoice row of an incoming invoice.
create or replace function trelm_pec__pkg_acerto.acerto_da_nota(p_sequencial_nota_entrada numeric,
                                                                out id_acerto numeric, out id_acerto_nota_fiscal numeric)
language sql stable as $$
  select coalesce((select a.id_acerto from trelm_pec.acerto a where a.sequencial_nota_entrada = p_sequencial_nota_entrada
                    order by a.id_acerto limit 1),
                  (select n.id_acerto from trelm_pec.acerto_nota_fiscal n where n.sequencial_nota_entrada = p_sequencial_nota_entrada
                    order by n.id_acerto_nota_fiscal limit 1)),
         (select n.id_acerto_nota_fiscal from trelm_pec.acerto_nota_fiscal n
           where n.sequencial_nota_entrada = p_sequencial_nota_entrada order by n.id_acerto_nota_fiscal limit 1)
$$;

create or replace procedure trelm_pec__pkg_acerto.desfazer_tfsa(p_sequencial_nota_entrada numeric, p_codigo_empresa numeric)
language plpgsql as $$
declare
  n trelm_mat.nota_entrada := trelm_mat__pkg_tributacao_entrada.nota(p_sequencial_nota_entrada);
  v record;
  p trelm_pec.parametros;
  anterior numeric := coalesce(n.desconto_tfsa, 0);
begin
  select * into v from trelm_pec__pkg_acerto.acerto_da_nota(p_sequencial_nota_entrada);
  if v.id_acerto is null then
    raise exception 'ORA-20040: A nota de entrada % não pertence a um acerto.', coalesce(n.nota_entrada, p_sequencial_nota_entrada::text);
  end if;
  perform trelm_pec__pkg_acerto.acerto_para_alterar(v.id_acerto, true);
  p := trelm_pec__pkg_acerto.parametros(v.id_acerto, coalesce(p_codigo_empresa, n.codigo_empresa));
  delete from trelm_pec.ocorrencia_acerto o
   where o.id_acerto = v.id_acerto and o.origem = 'A'
     and o.codigo_ocorrencia::text = p.tfsa_codigo_ocorrencia
     and (o.id_acerto_nota_fiscal is not distinct from v.id_acerto_nota_fiscal);
  update trelm_mat.nota_entrada x set desconto_tfsa = 0 where x.sequencial_nota_entrada = p_sequencial_nota_entrada;
  call trelm_pec__pkg_acerto.ajusta_parcelas(v.id_acerto, p_sequencial_nota_entrada, anterior);
end $$;

create or replace procedure trelm_pec__pkg_acerto.calcular_tfsa(p_sequencial_nota_entrada numeric, p_codigo_empresa numeric)
language plpgsql as $$
declare
  n trelm_mat.nota_entrada;
  v record;
  p trelm_pec.parametros;
  valor_indice numeric;
  cabecas numeric;
  tfsa numeric;
  tipo varchar;
begin
  call trelm_pec__pkg_acerto.desfazer_tfsa(p_sequencial_nota_entrada, p_codigo_empresa);
  n := trelm_mat__pkg_tributacao_entrada.nota(p_sequencial_nota_entrada);
  select * into v from trelm_pec__pkg_acerto.acerto_da_nota(p_sequencial_nota_entrada);
  p := trelm_pec__pkg_acerto.parametros(v.id_acerto, coalesce(p_codigo_empresa, n.codigo_empresa));
  if coalesce(p.tfsa_codigo_ocorrencia, '') !~ '^[0-9]+$' then
    raise exception 'ORA-20041: Ocorrência da TFSA não informada nos parâmetros de compra de gado da empresa %.',
      coalesce(p_codigo_empresa, n.codigo_empresa);
  end if;
  select vi.valor into valor_indice
    from trelm_fin.valor_indice vi
   where p.tfsa_codigo_indice ~ '^[0-9]+$' and vi.codigo_indice = p.tfsa_codigo_indice::numeric
     and vi.data <= coalesce(n.data_emissao, ora_sysdate())
   order by vi.data desc limit 1;
  if valor_indice is null then
    raise exception 'ORA-20042: Valor do índice da TFSA (%) não informado até %.',
      coalesce(p.tfsa_codigo_indice, 'não configurado'), to_char(coalesce(n.data_emissao, ora_sysdate()), 'DD/MM/YYYY');
  end if;
  select coalesce(sum(coalesce(i.quantidade_cabecas, i.quantidade, 0)), 0) into cabecas
    from trelm_pec.item_especie_nota i
   where i.sequencial_nota_entrada = p_sequencial_nota_entrada and coalesce(i.incentivo_precoce, 0) = 0;
  if cabecas = 0 then
    cabecas := trelm_pec__pkg_acerto.cabecas_acerto(v.id_acerto);
  end if;
  tfsa := round(cabecas * valor_indice, 2);
  if tfsa <= 0 then
    return;
  end if;
  select coalesce(o.tipo, 'D') into tipo from trelm_pec.ocorrencia o where o.codigo_ocorrencia = p.tfsa_codigo_ocorrencia::numeric;
  insert into trelm_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, id_acerto_nota_fiscal, codigo_ocorrencia, data,
                                           valor, observacao, origem, tipo, devolucao)
  values (nextval('trelm_pec.sq_ocorrencia_acerto'), v.id_acerto, v.id_acerto_nota_fiscal, p.tfsa_codigo_ocorrencia::numeric,
          trunc(ora_sysdate()), tfsa,
          'TFSA: ' || cabecas || ' cabeça(s) x ' || trelm_pec__pkg_acerto.formata_valor(valor_indice), 'A', coalesce(tipo, 'D'), 0);
  update trelm_mat.nota_entrada x set desconto_tfsa = tfsa where x.sequencial_nota_entrada = p_sequencial_nota_entrada;
  call trelm_pec__pkg_acerto.ajusta_parcelas(v.id_acerto, p_sequencial_nota_entrada, -tfsa);
end $$;

-- ---------------------------------------------------------------------------------------------
-- Early-slaughter incentive item

create or replace procedure trelm_pec__pkg_acerto.gera_item_precoce(p_codigo_empresa numeric, p_id_acerto numeric,
                                                                    p_sequencial_nota_entrada numeric, p_id_lote_abate numeric)
language plpgsql as $$
declare
  p trelm_pec.parametros;
  l trelm_pec.lote_abate%rowtype;
  cabecas numeric;
  especie numeric;
begin
  if coalesce(p_codigo_empresa, 0) = 0 or coalesce(p_id_acerto, 0) = 0 or coalesce(p_sequencial_nota_entrada, 0) = 0
     or coalesce(p_id_lote_abate, 0) = 0 then
    return;
  end if;
  perform trelm_mat__pkg_tributacao_entrada.nota(p_sequencial_nota_entrada);
  perform trelm_pec__pkg_acerto.acerto_para_alterar(p_id_acerto);
  p := trelm_pec__pkg_acerto.parametros(p_id_acerto, p_codigo_empresa);
  select * into l from trelm_pec.lote_abate x where x.id_lote_abate = p_id_lote_abate for update;
  if not found or coalesce(p.utiliza_novilho_precoce, 0) <> 1 or coalesce(l.eh_novilho_precoce, 0) <> 1
     or coalesce(l.valor_incentivo, 0) <= 0 or coalesce(l.incentivo_utilizado, 0) = 1 then
    return;
  end if;
  select coalesce(sum(coalesce(x.quantidade_acerto, x.quantidade, 0)), 0),
         (array_agg(coalesce(x.id_especie_gado_nota, c.id_especie_gado) order by x.id_lote_abate_preco))[1]
    into cabecas, especie
    from trelm_pec.lote_abate_preco x
    join trelm_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
    left join trelm_pec.classificacao_pesagem c on c.id_classificacao_pesagem = x.id_classificacao_pesagem
   where x.id_lote_abate = p_id_lote_abate
     and coalesce(x.tipo_peso, 'V') = case when coalesce(o.peso_morto, 0) = 0 then 'V' else 'M' end;
  if cabecas <= 0 then
    cabecas := 1;
  end if;
  insert into trelm_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade,
                                           quantidade_cabecas, valor_unitario, valor_total, codigo_unidade_medida,
                                           incentivo_precoce)
  values (nextval('trelm_pec.sq_item_especie_nota'), p_sequencial_nota_entrada, coalesce(p.id_especie_gado_novilho, especie),
          cabecas, cabecas, round(l.valor_incentivo / cabecas, 4), l.valor_incentivo,
          p.unidade_medida_nota_entrada, 1);
  update trelm_pec.lote_abate x set incentivo_utilizado = 1 where x.id_lote_abate = p_id_lote_abate;
end $$;

-- ---------------------------------------------------------------------------------------------
-- Settlement invoices

create or replace procedure trelm_pec__pkg_acerto.gera_acerto_nota_fiscal(p_id_acerto numeric, p_id_acerto_nota_fiscal numeric)
language plpgsql as $$
declare
  r trelm_pec.acerto_nota_fiscal%rowtype;
  a trelm_pec.acerto := trelm_pec__pkg_acerto.acerto_para_alterar(p_id_acerto);
  o trelm_pec.ordem_compra_gado%rowtype;
  nota numeric;
  fornecedor numeric;
  categoria numeric;
  nf numeric;
  v_emitente numeric;
  emissao date;
begin
  select * into r from trelm_pec.acerto_nota_fiscal x
   where x.id_acerto_nota_fiscal = p_id_acerto_nota_fiscal and x.id_acerto = p_id_acerto for update;
  if not found then
    raise exception 'ORA-20050: Nota fiscal % do acerto % não encontrada.',
      coalesce(p_id_acerto_nota_fiscal::text, '(vazia)'), p_id_acerto;
  end if;
  if r.tipo_nota = 'F' then
    return;
  end if;
  if r.tipo_nota not in ('J', 'C', 'P') then
    raise exception 'ORA-20051: Tipo de nota "%" inválido na nota fiscal % do acerto.', r.tipo_nota, p_id_acerto_nota_fiscal;
  end if;
  select * into o from trelm_pec.ordem_compra_gado x where x.id_ordem_compra_gado = a.id_ordem_compra_gado;
  select coalesce((select min(f.codigo_fornecedor) from trelm_mat.fornecedor f where f.id_entidade = o.id_entidade_proprietario),
                  (select e.codigo_entidade from trelm_ven.entidade e where e.id_entidade = o.id_entidade_proprietario))
    into fornecedor;
  categoria := coalesce(case when r.tipo_nota = 'C' then r.categoria_complemento end, r.categoria_nota_propria,
                        a.sequencial_categoria_entrada);
  v_emitente := case when r.tipo_nota = 'P' then 0 else 1 end;
  emissao := trunc(coalesce(r.data_emissao, ora_sysdate()));

  select ne.sequencial_nota_entrada into nota from trelm_mat.nota_entrada ne
   where ne.sequencial_nota_entrada = r.sequencial_nota_entrada;
  if nota is null then
    nota := nextval('trelm_mat.sq_nota_entrada');
    insert into trelm_mat.nota_entrada (sequencial_nota_entrada, senha, nota_saida, origem, situacao, conferida,
                                        codigo_empresa, id_ordem_compra_gado, id_propriedade_rural, codigo_indice,
                                        tipo_frete, usuario)
    values (nota, nextval('trelm_mat.sq_senha_nota'), 0, 'F', 'F', 'N', o.codigo_empresa, a.id_ordem_compra_gado,
            a.id_propriedade_rural, coalesce(o.codigo_indice, 1), o.tipo_frete, ora_user());
  end if;
  update trelm_mat.nota_entrada ne
     set codigo_fornecedor = fornecedor, nota_entrada = r.numero_nota::text, serie = r.serie, especie = r.especie,
         data_emissao = emissao, data_livro = emissao, data_entrada = trunc(coalesce(r.data_entrada, emissao)),
         valor_total = coalesce(r.valor, 0), total_produtos = coalesce(r.valor, 0),
         base_icms = coalesce(r.base_icms, 0), aliquota_icms = coalesce(r.aliquota_icms, 0),
         valor_icms = round(coalesce(r.base_icms, 0) * coalesce(r.aliquota_icms, 0) / 100, 2),
         chave_acesso_nfe = r.chave_acesso, observacoes_adicionais = r.observacao_nfe,
         sequencial_categoria_entrada = categoria, complemento = case when r.tipo_nota = 'C' then 1 else 0 end,
         acerto_pessoa_juridica = a.acerto_pessoa_juridica
   where ne.sequencial_nota_entrada = nota
  returning ne.id_nota_fiscal into nf;

  if nf is null then
    nf := nextval('trelm_nfe.sq_nota_fiscal');
    insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, emitente, situacao, data_criacao, usuario_criacao,
                                       origem, forma_emissao, tipo_documento)
    values (nf, o.codigo_empresa, v_emitente, case when v_emitente = 0 then 'D' else 'A' end, ora_sysdate(), ora_user(),
            'NE', 1, 0);
    update trelm_mat.nota_entrada ne set id_nota_fiscal = nf where ne.sequencial_nota_entrada = nota;
  end if;
  update trelm_nfe.nota_fiscal f
     set emitente = v_emitente, especie = r.especie, serie = r.serie, numero = r.numero_nota::text,
         numero_documento = r.numero_nota, chave_acesso = r.chave_acesso, data_emissao = emissao,
         data_saida_entrada = trunc(coalesce(r.data_entrada, emissao)), valor_total = coalesce(r.valor, 0)
   where f.id_nota_fiscal = nf and (f.situacao = 'D' or coalesce(f.emitente, 0) = 1);

  update trelm_pec.acerto_nota_fiscal x set sequencial_nota_entrada = nota
   where x.id_acerto_nota_fiscal = p_id_acerto_nota_fiscal;
  call trelm_mat__pkg_tributacao_entrada.gera_icms(nota, o.codigo_empresa);
end $$;

-- The settlement's invoices that share its Funrural: those of its settlement-invoice rows and its
-- own, whose electronic document is neither cancelled nor denied, in the order of their rows.
create or replace function trelm_pec__pkg_acerto.notas_rateio(p_id_acerto numeric)
returns table (sequencial_nota_entrada numeric, valor numeric, ordem numeric)
language sql stable as $$
  select ne.sequencial_nota_entrada, coalesce(ne.valor_total, 0), min(x.ordem)
    from (select n.sequencial_nota_entrada, n.id_acerto_nota_fiscal ordem from trelm_pec.acerto_nota_fiscal n
           where n.id_acerto = p_id_acerto and n.sequencial_nota_entrada is not null
          union all
          select a.sequencial_nota_entrada, 0 from trelm_pec.acerto a
           where a.id_acerto = p_id_acerto and a.sequencial_nota_entrada is not null) x
    join trelm_mat.nota_entrada ne on ne.sequencial_nota_entrada = x.sequencial_nota_entrada
    left join trelm_nfe.nota_fiscal f on f.id_nota_fiscal = ne.id_nota_fiscal
   where coalesce(f.situacao, 'D') not in ('C', 'G')
   group by ne.sequencial_nota_entrada, ne.valor_total
$$;

create or replace procedure trelm_pec__pkg_acerto.rateio_funrural_tributacao(p_id_acerto numeric)
language plpgsql as $$
declare
  a trelm_pec.acerto%rowtype;
  p trelm_pec.parametros;
  tipo numeric;
  total numeric;
  funrural numeric;
  resto numeric;
  parte numeric;
  n record;
  quantas integer;
  i integer := 0;
begin
  select * into a from trelm_pec.acerto x where x.id_acerto = p_id_acerto;
  if not found then
    raise exception 'ORA-20030: Acerto % não encontrado.', coalesce(p_id_acerto::text, '(vazio)');
  end if;
  p := trelm_pec__pkg_acerto.parametros(p_id_acerto, null);
  tipo := case when p.tipo_imposto_funrural ~ '^[0-9]+$' then p.tipo_imposto_funrural::numeric else 9 end;
  delete from trelm_mat.tributacao_entrada t
   where t.codigo_tipo_imposto = tipo and t.origem = 'A'
     and t.sequencial_nota_entrada in (select a.sequencial_nota_entrada
                                       union select x.sequencial_nota_entrada from trelm_pec.acerto_nota_fiscal x
                                              where x.id_acerto = p_id_acerto);
  funrural := coalesce(a.valor_funrural, 0);
  select coalesce(sum(r.valor), 0), count(*) into total, quantas
    from trelm_pec__pkg_acerto.notas_rateio(p_id_acerto) r;
  if funrural <= 0 or quantas = 0 then
    return;
  end if;
  resto := funrural;
  for n in select * from trelm_pec__pkg_acerto.notas_rateio(p_id_acerto) r order by r.ordem, r.sequencial_nota_entrada loop
    i := i + 1;
    parte := case when i = quantas then resto
                  when total = 0 then 0
                  else round(funrural * n.valor / total, 2) end;
    resto := resto - parte;
    insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto,
                                              codigo_tipo_tributacao, base_calculo, aliquota, imposto_creditado, origem,
                                              imposto_calculado, observacoes)
    values (nextval('trelm_mat.sq_tributacao_entrada'), n.sequencial_nota_entrada, tipo, 1, n.valor, a.aliquota_funrural,
            parte, 'A', 1, 'Funrural do acerto ' || p_id_acerto);
  end loop;
end $$;

-- CANCELAR_NOTA(nota, resposta): cancels a settlement's incoming invoice (situation "C"); with
-- resposta 1 the settlement lets go of it, so that a new invoice is generated for reprinting.
create or replace procedure trelm_pec__pkg_acerto.cancelar_nota(p_sequencial_nota_entrada numeric, p_resposta numeric)
language plpgsql as $$
begin
  update trelm_mat.nota_entrada n set situacao = 'C' where n.sequencial_nota_entrada = p_sequencial_nota_entrada;
  if not found then
    raise exception 'ORA-20001: Nota de entrada % não encontrada.', p_sequencial_nota_entrada;
  end if;
  if coalesce(p_resposta, 0) = 1 then
    update trelm_pec.acerto a set sequencial_nota_entrada = null
     where a.sequencial_nota_entrada = p_sequencial_nota_entrada;
  end if;
end $$;

grant execute on all functions in schema trelm_pec__pkg_acerto to trelm_user;
grant execute on all procedures in schema trelm_pec__pkg_acerto to trelm_user;

-- numero_mapa_incentivo_precoce(acerto): the number of the early-slaughter incentive map the
-- settlement's cattle belong to; null when it has none.
create or replace function trelm_pec__pkg_acerto.numero_mapa_incentivo_precoce(p_id_acerto numeric) returns varchar
language sql stable as $$
  select nullif(trim(a.numero_mapa_precoce), '') from trelm_pec.acerto a where a.id_acerto = p_id_acerto
$$;
grant execute on function trelm_pec__pkg_acerto.numero_mapa_incentivo_precoce(numeric) to trelm_user;

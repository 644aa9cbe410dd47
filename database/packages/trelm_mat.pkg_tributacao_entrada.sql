-- TRELM_MAT.PKG_TRIBUTACAO_ENTRADA: the taxation rows (TRELM_MAT.TRIBUTACAO_ENTRADA) of incoming
-- invoices. Rows the database writes carry ORIGEM "A" and IMPOSTO_CALCULADO 1; rows typed by hand
-- are never touched. Tax types: 1 ICMS, 5 IRRF, 11 CSLL.
--
-- gera_tributacao_faturamento(nota, empresa [, modo]): rewrites the invoice's ICMS rows from its
--   items (cattle species items TRELM_PEC.ITEM_ESPECIE_NOTA and description items
--   TRELM_PEC.ITEM_DESCRICAO_NOTA; an invoice without items counts its products total): one row
--   per nature of operation, with the items' total as base and the invoice's ICMS rate; taxed
--   (taxation type 1) with the tax rounded to the cent when the rate is above 0, else "other"
--   (type 3) without tax. An item without a nature of operation takes the settlement parameters'
--   in-state nature when the invoice's state is the company's (or unknown), else the out-of-state
--   one. A settlement's invoice (origin "F") with ICMS paid at origin holds that tax instead, on
--   the base it was paid on (tax / rate), and takes that base as its BASE_ICMS; an in-state one
--   without it credits no ICMS: its rows are "other" without tax. The third
--   argument is accepted for the callers' sake.
-- gera_trib_gado_avulsa(nota, empresa): the same for an incoming return invoice.
-- desfaz_calculo_irrf_csll(nota): deletes the invoice's IRRF and CSLL rows.
-- calcula_outros_impostos(nota): rewrites them: an invoice of a legal-entity supplier (TIPO_PESSOA
--   "J") withholds IRRF at 1.5 % and CSLL at 1 % of its products total (rounded to the cent); an
--   invoice of anyone else withholds nothing.
-- gera_tributacao_uruguai(nota): rewrites the invoice's database-written rows of the entry taxes of
--   its company's country other than ICMS and IPI (TRELM_FIS.PAIS_TIPO_IMPOSTO with ENTRADA 1):
--   one row per tax, base the products total, rate ALIQUOTA_ENTRADA (0 when unset), value
--   rounded to the cent.
-- No routine commits; an unknown invoice raises "Nota de entrada N não encontrada.".
create schema if not exists trelm_mat__pkg_tributacao_entrada authorization trelm;
grant usage on schema trelm_mat__pkg_tributacao_entrada to trelm_user;

create or replace function trelm_mat__pkg_tributacao_entrada.nota(p_sequencial_nota_entrada numeric)
returns trelm_mat.nota_entrada
language plpgsql stable as $$
declare
  n trelm_mat.nota_entrada%rowtype;
begin
  select * into n from trelm_mat.nota_entrada x where x.sequencial_nota_entrada = p_sequencial_nota_entrada;
  if not found then
    raise exception 'ORA-20010: Nota de entrada % não encontrada.', coalesce(p_sequencial_nota_entrada::text, '(vazia)');
  end if;
  return n;
end $$;

create or replace procedure trelm_mat__pkg_tributacao_entrada.gera_icms(p_sequencial_nota_entrada numeric,
                                                                        p_codigo_empresa numeric)
language plpgsql as $$
declare
  n trelm_mat.nota_entrada := trelm_mat__pkg_tributacao_entrada.nota(p_sequencial_nota_entrada);
  empresa numeric := coalesce(p_codigo_empresa, n.codigo_empresa);
  aliquota numeric := coalesce(n.aliquota_icms, 0);
  natureza_padrao numeric;
  credito boolean;
  sem_credito boolean;
  base_credito numeric;
  uf_empresa varchar(2);
begin
  select case when n.uf is null or n.uf = e.uf then p.natureza_dentro_estado else p.natureza_fora_estado end, e.uf
    into natureza_padrao, uf_empresa
    from trelm_fis.empresa e
    left join trelm_pec.parametros p on p.codigo_empresa = e.codigo_empresa
   where e.codigo_empresa = empresa;

  delete from trelm_mat.tributacao_entrada t
   where t.sequencial_nota_entrada = p_sequencial_nota_entrada and t.codigo_tipo_imposto = 1 and t.origem = 'A';

  -- The settlement's invoice carries the ICMS paid at origin: its lines hold that tax, on the
  -- base it was paid on, spread over the natures by their items' value (the last takes the cents
  -- the rounding leaves), and the invoice's base follows.
  credito := n.origem = 'F' and coalesce(n.valor_icms, 0) > 0 and aliquota > 0;
  -- An in-state purchase pays no ICMS at origin: the settlement's invoice credits none, its lines
  -- are "other" without tax, as its header's ICMS is 0.
  sem_credito := n.origem = 'F' and coalesce(n.valor_icms, 0) = 0 and n.uf = uf_empresa;
  if credito then
    base_credito := round(n.valor_icms * 100 / aliquota, 2);
  end if;

  insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,
                                            codigo_natureza_operacao, codigo_tipo_imposto, codigo_tipo_tributacao,
                                            base_calculo, aliquota, imposto_creditado, origem, imposto_calculado)
  select nextval('trelm_mat.sq_tributacao_entrada'), p_sequencial_nota_entrada, g.natureza, 1,
         case when aliquota > 0 and not sem_credito then 1 else 3 end,
         case when credito then round(base_credito * g.acumulado / g.soma, 2)
                                - round(base_credito * (g.acumulado - g.base) / g.soma, 2)
              else g.base end,
         aliquota,
         case when credito then round(n.valor_icms * g.acumulado / g.soma, 2)
                                - round(n.valor_icms * (g.acumulado - g.base) / g.soma, 2)
              when aliquota > 0 and not sem_credito then round(g.base * aliquota / 100, 2) else 0 end, 'A', 1
    from (select x.natureza, x.base, sum(x.base) over (order by x.natureza) acumulado,
                 coalesce(nullif(sum(x.base) over (), 0), 1) soma
            from (select coalesce(i.natureza, natureza_padrao) natureza, sum(i.valor) base
                    from (select e.codigo_natureza_operacao natureza, coalesce(e.valor_total, 0) valor
                            from trelm_pec.item_especie_nota e where e.sequencial_nota_entrada = p_sequencial_nota_entrada
                          union all
                          select d.codigo_natureza_operacao, coalesce(d.valor_total_item, 0)
                            from trelm_pec.item_descricao_nota d where d.sequencial_nota_entrada = p_sequencial_nota_entrada
                          union all
                          select null, coalesce(n.total_produtos, n.valor_total, 0)
                           where not exists (select 1 from trelm_pec.item_especie_nota e
                                              where e.sequencial_nota_entrada = p_sequencial_nota_entrada)
                             and not exists (select 1 from trelm_pec.item_descricao_nota d
                                              where d.sequencial_nota_entrada = p_sequencial_nota_entrada)) i
                   group by coalesce(i.natureza, natureza_padrao)) x) g;

  if credito then
    update trelm_mat.nota_entrada x set base_icms = base_credito
     where x.sequencial_nota_entrada = p_sequencial_nota_entrada and x.base_icms is distinct from base_credito;
  end if;
end $$;

create or replace procedure trelm_mat__pkg_tributacao_entrada.gera_tributacao_faturamento(
  p_sequencial_nota_entrada numeric, p_codigo_empresa numeric, p_modo numeric default 1)
language plpgsql as $$
begin
  call trelm_mat__pkg_tributacao_entrada.gera_icms(p_sequencial_nota_entrada, p_codigo_empresa);
end $$;

create or replace procedure trelm_mat__pkg_tributacao_entrada.gera_trib_gado_avulsa(
  p_sequencial_nota_entrada numeric, p_codigo_empresa numeric)
language plpgsql as $$
begin
  call trelm_mat__pkg_tributacao_entrada.gera_icms(p_sequencial_nota_entrada, p_codigo_empresa);
end $$;

create or replace procedure trelm_mat__pkg_tributacao_entrada.desfaz_calculo_irrf_csll(p_sequencial_nota_entrada numeric)
language plpgsql as $$
begin
  perform trelm_mat__pkg_tributacao_entrada.nota(p_sequencial_nota_entrada);
  delete from trelm_mat.tributacao_entrada t
   where t.sequencial_nota_entrada = p_sequencial_nota_entrada and t.codigo_tipo_imposto in (5, 11)
     and t.origem = 'A';
end $$;

create or replace procedure trelm_mat__pkg_tributacao_entrada.calcula_outros_impostos(p_sequencial_nota_entrada numeric)
language plpgsql as $$
declare
  n trelm_mat.nota_entrada := trelm_mat__pkg_tributacao_entrada.nota(p_sequencial_nota_entrada);
  base numeric := coalesce(n.total_produtos, 0);
begin
  call trelm_mat__pkg_tributacao_entrada.desfaz_calculo_irrf_csll(p_sequencial_nota_entrada);
  if base <= 0 or not exists (select 1 from trelm_mat.fornecedor f
                               where f.codigo_fornecedor = n.codigo_fornecedor and upper(f.tipo_pessoa) = 'J') then
    return;
  end if;
  insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto,
                                            codigo_tipo_tributacao, base_calculo, aliquota, imposto_creditado, origem,
                                            imposto_calculado)
  values (nextval('trelm_mat.sq_tributacao_entrada'), p_sequencial_nota_entrada, 5, 1, base, 1.5, round(base * 1.5 / 100, 2), 'A', 1),
         (nextval('trelm_mat.sq_tributacao_entrada'), p_sequencial_nota_entrada, 11, 1, base, 1, round(base / 100, 2), 'A', 1);
end $$;

create or replace procedure trelm_mat__pkg_tributacao_entrada.gera_tributacao_uruguai(p_sequencial_nota_entrada numeric)
language plpgsql as $$
declare
  n trelm_mat.nota_entrada := trelm_mat__pkg_tributacao_entrada.nota(p_sequencial_nota_entrada);
  base numeric := coalesce(n.total_produtos, 0);
begin
  delete from trelm_mat.tributacao_entrada t
   where t.sequencial_nota_entrada = p_sequencial_nota_entrada and t.origem = 'A'
     and t.codigo_tipo_imposto not in (1, 2)
     and t.codigo_tipo_imposto in (select pt.codigo_tipo_imposto
                                     from trelm_fis.empresa e join trelm_fis.pais_tipo_imposto pt on pt.id_pais = e.id_pais
                                    where e.codigo_empresa = n.codigo_empresa);
  insert into trelm_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto,
                                            codigo_tipo_tributacao, base_calculo, aliquota, imposto_creditado, origem,
                                            imposto_calculado)
  select nextval('trelm_mat.sq_tributacao_entrada'), p_sequencial_nota_entrada, pt.codigo_tipo_imposto, 1, base,
         coalesce(pt.aliquota_entrada, 0), round(base * coalesce(pt.aliquota_entrada, 0) / 100, 2), 'A', 1
    from trelm_fis.empresa e join trelm_fis.pais_tipo_imposto pt on pt.id_pais = e.id_pais
   where e.codigo_empresa = n.codigo_empresa and pt.entrada = 1 and pt.codigo_tipo_imposto not in (1, 2)
   order by pt.codigo_tipo_imposto;
end $$;

grant execute on all functions in schema trelm_mat__pkg_tributacao_entrada to trelm_user;
grant execute on all procedures in schema trelm_mat__pkg_tributacao_entrada to trelm_user;

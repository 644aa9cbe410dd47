-- TRELM_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_DEVOLUCAO_GADO(nota): the ICMS rows
-- (TRELM_FIS.TRIBUTACAO_SAIDA, tax type 1, origin "A") of an outgoing return invoice of cattle,
-- rewritten from its items: one row per nature of operation and ICMS rate, with the items' total
-- as base; taxed (taxation type 1) at the items' rate, the tax rounded to the cent, or "other"
-- (type 3, no tax) when the rate is 0. Rows typed by hand (other origins) stay.
-- GERA_TRIBUTACAO_NOTA_AVULSA(nota): the generated lines (origin "A") of a manual note, earlier
-- ones replaced: from its goods lines (kind other than "S"), the tax fields the item editor
-- computed, one row per nature of operation, tax, taxation type (the situation's, else taxed
-- when the rate is above 0 and "other" when not) and rate, with the sums of the lines' bases and
-- taxes: ICMS (type 1) for every goods line, IPI (2), PIS (3) and COFINS (4) where the line has a
-- rate or a tax; and the ISS line (type 11) of a company that levies ISS, over the note's total at
-- the rate of its first line.
create schema if not exists trelm_fis__pkg_tributacao_saida authorization trelm;
grant usage on schema trelm_fis__pkg_tributacao_saida to trelm_user;

create or replace procedure trelm_fis__pkg_tributacao_saida.gera_tributacao_devolucao_gado(p_sequencial_nota_saida numeric)
language plpgsql as $$
begin
  delete from trelm_fis.tributacao_saida t
   where t.sequencial_nota_saida = p_sequencial_nota_saida and t.codigo_tipo_imposto = 1 and t.origem = 'A';
  insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao,
                                          codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota,
                                          imposto_debitado, origem)
  select nextval('trelm_fis.sq_tributacao_saida'), p_sequencial_nota_saida, g.natureza, 1,
         case when g.aliquota > 0 then 1 else 3 end, g.base, g.aliquota,
         case when g.aliquota > 0 then round(g.base * g.aliquota / 100, 2) else 0 end, 'A'
    from (select i.codigo_natureza_operacao natureza, coalesce(i.aliquota_icms_nfe, 0) aliquota,
                 sum(coalesce(i.valor_total, 0)) base
            from trelm_mat.item_nota_servico i
           where i.sequencial_nota_saida = p_sequencial_nota_saida
           group by i.codigo_natureza_operacao, coalesce(i.aliquota_icms_nfe, 0)) g;
end $$;

create or replace procedure trelm_fis__pkg_tributacao_saida.gera_tributacao_nota_avulsa(p_sequencial_nota_saida numeric)
language plpgsql as $$
begin
  delete from trelm_fis.tributacao_saida t
   where t.sequencial_nota_saida = p_sequencial_nota_saida and t.origem = 'A';
  -- The goods lines' ICMS, IPI, PIS and COFINS as the item editor computed them.
  insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao,
                                          codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota,
                                          imposto_debitado, origem)
  select nextval('trelm_fis.sq_tributacao_saida'), p_sequencial_nota_saida, g.natureza, g.imposto, g.tributacao,
         g.base, g.aliquota, g.valor, 'A'
    from (select l.natureza, l.imposto, l.tributacao, l.aliquota,
                 round(sum(l.base), 2) base, round(sum(l.valor), 2) valor
            from (select i.codigo_natureza_operacao natureza, t.imposto,
                         coalesce(case t.imposto when 1 then st.codigo_tipo_tributacao when 2 then sti.codigo_tipo_tributacao
                                                 when 3 then stp.codigo_tipo_tributacao else stc.codigo_tipo_tributacao end,
                                  case when t.aliquota > 0 then 1 else 3 end) tributacao,
                         t.aliquota, t.base, t.valor
                    from trelm_mat.item_nota_servico i
                    left join trelm_fis.situacao_tributaria st on st.codigo_situacao_tributaria = i.codigo_situacao_tributaria
                    left join trelm_fis.situacao_tributaria_ipi sti
                           on sti.codigo_situacao_ipi = i.situacao_tributaria_ipi and sti.operacao = 'S'
                    left join trelm_fis.situacao_tributaria_pis_cofins stp on stp.codigo_situacao_pis_cofins = i.situacao_tributaria_pis
                    left join trelm_fis.situacao_tributaria_pis_cofins stc on stc.codigo_situacao_pis_cofins = i.situacao_tributaria_cofins
                   cross join lateral (values
                         (1, coalesce(i.icms, 0), coalesce(i.base_calculo_icms, i.valor_total, 0), coalesce(i.valor_icms_nfe, 0), true),
                         (2, coalesce(i.ipi, 0), coalesce(i.base_calculo_ipi, 0), coalesce(i.ipi_valor, 0),
                          coalesce(i.ipi, 0) > 0 or coalesce(i.ipi_valor, 0) > 0),
                         (3, coalesce(i.aliquota_percentual_pis, 0), coalesce(i.base_calculo_pis, 0), coalesce(i.valor_pis_nfe, 0),
                          coalesce(i.aliquota_percentual_pis, 0) > 0 or coalesce(i.valor_pis_nfe, 0) > 0),
                         (4, coalesce(i.aliquota_percentual_cofins, 0), coalesce(i.base_calculo_cofins, 0),
                          coalesce(i.valor_cofins_nfe, 0),
                          coalesce(i.aliquota_percentual_cofins, 0) > 0 or coalesce(i.valor_cofins_nfe, 0) > 0))
                         t(imposto, aliquota, base, valor, devido)
                   where i.sequencial_nota_saida = p_sequencial_nota_saida and coalesce(i.tipo, 'P') <> 'S' and t.devido) l
           group by l.natureza, l.imposto, l.tributacao, l.aliquota) g
   order by g.imposto, g.natureza, g.aliquota;
  -- The ISS of a company that levies it, over the note's total at the rate of its first line.
  insert into trelm_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao,
                                          codigo_tipo_imposto, codigo_tipo_tributacao, base_calculo, aliquota,
                                          imposto_debitado, origem)
  select nextval('trelm_fis.sq_tributacao_saida'), n.sequencial_nota_saida,
         (select i.codigo_natureza_operacao from trelm_mat.item_nota_servico i
           where i.sequencial_nota_saida = n.sequencial_nota_saida order by i.sequencial_item_nota_servico fetch first 1 row only),
         11, 1, coalesce(n.valor_total, 0), 5, round(coalesce(n.valor_total, 0) * 5 / 100, 2), 'A'
    from trelm_mat.nota_saida n
    join trelm_fis.empresa e on e.codigo_empresa = n.codigo_empresa
   where n.sequencial_nota_saida = p_sequencial_nota_saida and coalesce(e.incide_iss, 0) = 1;
end $$;

grant execute on all procedures in schema trelm_fis__pkg_tributacao_saida to trelm_user;

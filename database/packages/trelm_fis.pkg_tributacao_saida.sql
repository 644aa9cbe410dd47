-- TRELM_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_DEVOLUCAO_GADO(nota): the ICMS rows
-- (TRELM_FIS.TRIBUTACAO_SAIDA, tax type 1, origin "A") of an outgoing return invoice of cattle,
-- rewritten from its items: one row per nature of operation and ICMS rate, with the items' total
-- as base; taxed (taxation type 1) at the items' rate, the tax rounded to the cent, or "other"
-- (type 3, no tax) when the rate is 0. Rows typed by hand (other origins) stay.
-- GERA_TRIBUTACAO_NOTA_AVULSA(nota): the ISS line (tax type 11, taxation type 1, origin "A") of a
-- manual note of a company that levies ISS, over the note's total at the rate of its first
-- service line; a note of a company without ISS gets none. Earlier generated lines are replaced.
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

-- The NF-e as the TX2 payload reads it: texts already in the payload's form (amounts with a
-- point and two decimals, quantities and unit values with four, dates YYYY-MM-DD, times with the
-- Brasília offset), Null where the note has nothing to say.

-- The state's code in the fiscal documents (the first two digits of an access key).
create or replace function trelm_nfe.codigo_uf(p_uf varchar) returns varchar language sql immutable as $$
  select case upper(p_uf)
    when 'RO' then '11' when 'AC' then '12' when 'AM' then '13' when 'RR' then '14' when 'PA' then '15'
    when 'AP' then '16' when 'TO' then '17' when 'MA' then '21' when 'PI' then '22' when 'CE' then '23'
    when 'RN' then '24' when 'PB' then '25' when 'PE' then '26' when 'AL' then '27' when 'SE' then '28'
    when 'BA' then '29' when 'MG' then '31' when 'ES' then '32' when 'RJ' then '33' when 'SP' then '35'
    when 'PR' then '41' when 'SC' then '42' when 'RS' then '43' when 'MS' then '50' when 'MT' then '51'
    when 'GO' then '52' when 'DF' then '53' end
$$;

-- The NF-e: what the e-document window lists (the emitting company's CNPJ digits; whether the note
-- is shown: notes of a company outside the user's permitted companies are not) and the payload's
-- header texts.
create or replace view trelm_nfe.vw_nfe2 as
select n.id_nota_fiscal,
       n.id_nota_fiscal                                   as id_nota,
       regexp_replace(e.cgc, '[^0-9]', '', 'g')            as cnpj_emit,
       e.nome_fantasia                                    as fantasia_emit,
       n.tipo_documento,
       n.forma_pgto_sefaz,
       case when n.codigo_empresa is null or e.codigo_empresa is not null then 1 else 0 end as visualizar,
       n.codigo_empresa,
       n.chave_acesso,
       coalesce(n.senha_chave_acesso, n.id_nota_fiscal::text) as senha_chave_acesso,
       n.natureza_operacao,
       n.forma_pagamento,
       coalesce(m.codigo, '55')                           as modelo,
       n.serie,
       n.numero_documento,
       to_char(n.data_emissao, 'YYYY-MM-DD"T"HH24:MI:SS') || '-03:00' as dh_emissao,
       to_char(n.data_saida_entrada, 'YYYY-MM-DD"T"HH24:MI:SS') || '-03:00' as dh_saida_entrada,
       n.forma_emissao,
       n.finalidade_emissao,
       n.utiliza_intermediador,
       n.cnpj_intermediador,
       to_char(n.data_contingencia, 'YYYY-MM-DD"T"HH24:MI:SS') || '-03:00' as dh_contingencia,
       n.justificativa_contingencia,
       n.origem,
       n.sequencial_nota,
       -- issuer
       e.tipo_pessoa                                      as tipo_pessoa_emit,
       e.razao_social                                     as nome_emit,
       e.endereco                                         as endereco_emit,
       e.numero                                           as numero_emit,
       e.bairro                                           as bairro_emit,
       e.codigo_municipio_ibge                            as codigo_municipio_emit,
       e.cidade                                           as municipio_emit,
       e.uf                                               as uf_emit,
       regexp_replace(e.cep, '[^0-9]', '', 'g')            as cep_emit,
       regexp_replace(e.fax, '[^0-9]', '', 'g')            as fone_emit,
       regexp_replace(e.inscricao_estadual, '[^0-9]', '', 'g') as ie_emit,
       e.inscricao_estadual_st                            as iest_emit,
       coalesce(e.regime_tributario, 3)                   as crt_emit,
       -- recipient
       nullif(regexp_replace(coalesce(n.cnpj_cpf_dest, ''), '[^0-9]', '', 'g'), '') as documento_dest,
       n.nome_dest,
       n.consumidor_final,
       n.indicador_ie_dest,
       nullif(regexp_replace(n.ie_dest, '[^0-9]', '', 'g'), '') as ie_dest,
       n.endereco_dest, n.numero_dest, n.complemento_dest, n.bairro_dest, n.codigo_municipio_dest,
       n.municipio_dest, n.uf_dest, n.cep_dest, coalesce(n.codigo_pais_dest, '1058') as codigo_pais_dest,
       coalesce(n.pais_dest, 'BRASIL') as pais_dest, n.fone_dest, n.suframa_dest, n.email_dest,
       -- totals: the numbers, the views' callers format what they combine
       coalesce(n.base_icms, 0) as base_icms, coalesce(n.valor_icms, 0) as valor_icms,
       coalesce(n.valor_icms_desonerado, 0) as valor_icms_desonerado,
       coalesce(n.base_icms_st, 0) as base_icms_st, coalesce(n.valor_icms_st, 0) as valor_icms_st,
       coalesce(n.valor_fcp, 0) as valor_fcp, coalesce(n.valor_fcpst, 0) as valor_fcpst,
       coalesce(n.valor_fcpst_retido, 0) as valor_fcpst_retido,
       to_char(coalesce(n.valor_produtos, 0), 'FM999999999990.00') as vprod,
       to_char(coalesce(n.valor_frete, 0), 'FM999999999990.00') as vfrete,
       to_char(coalesce(n.valor_seguro, 0), 'FM999999999990.00') as vseg,
       to_char(coalesce(n.valor_desconto, 0), 'FM999999999990.00') as vdesc,
       to_char(coalesce(n.valor_ii, 0), 'FM999999999990.00') as vii,
       to_char(coalesce(n.valor_ipi, 0), 'FM999999999990.00') as vipi,
       to_char(coalesce(n.valor_ipi_devolvido, 0), 'FM999999999990.00') as vipidevol,
       to_char(coalesce(n.valor_pis, 0), 'FM999999999990.00') as vpis,
       to_char(coalesce(n.valor_cofins, 0), 'FM999999999990.00') as vcofins,
       to_char(coalesce(n.valor_outros, 0), 'FM999999999990.00') as voutro,
       to_char(coalesce(n.valor_total, 0), 'FM999999999990.00') as vnf,
       to_char(n.valor_tributos, 'FM999999999990.00') as vtottrib,
       coalesce(n.valor_icms_uf_dest, 0) as valor_icms_uf_dest,
       coalesce(n.valor_fcp_uf_dest, 0) as valor_fcp_uf_dest,
       coalesce(n.valor_icms_uf_remet, 0) as valor_icms_uf_remet,
       -- carrier and volumes
       coalesce(n.modalidade_frete, 9) as modalidade_frete,
       regexp_replace(n.cnpj_cpf_transp, '[^0-9]', '', 'g') as documento_transp,
       n.nome_transp, regexp_replace(n.ie_transp, '[^0-9]', '', 'g') as ie_transp, n.endereco_transp,
       n.municipio_transp, n.uf_transp,
       upper(translate(n.placa_veiculo, '- .', '')) as placa_veiculo, n.uf_placa, n.rntc,
       upper(translate(n.placa_reboque, '- .', '')) as placa_reboque,
       to_char(n.quantidade_volumes, 'FM999999999990') as qvol, n.especie_volumes, n.marca_volumes,
       to_char(n.peso_liquido, 'FM999999999990.000') as peso_liquido,
       to_char(n.peso_bruto, 'FM999999999990.000') as peso_bruto, n.lacre,
       n.informacoes_fisco, n.observacoes,
       n.cnpj_resp_tecnico, n.contato_resp_tecnico, n.email_resp_tecnico, n.fone_resp_tecnico,
       -- destination: 3 abroad, 1 in the issuer's state, else 2; the recipient's registration
       -- indicator; whether it is taken as a final consumer (the note says so or its recipient's
       -- customer record does)
       case when n.uf_dest = 'EX' then 3 when n.uf_dest = e.uf then 1 else 2 end as id_dest,
       coalesce(n.indicador_ie_dest, case when nullif(regexp_replace(n.ie_dest, '[^0-9]', '', 'g'), '') is null
                                          then 9 else 1 end) as ind_ie,
       case when n.consumidor_final = 1
              or exists (select 1 from trelm_fin.cliente cl
                          where cl.id_entidade = n.id_entidade_dest and cl.consumidor_final = 1)
              or coalesce(n.valor_icms_uf_dest, 0) > 0
              or nullif(regexp_replace(n.ie_dest, '[^0-9]', '', 'g'), '') is null
              or n.indicador_ie_dest in (9, 2) then 1 else 0 end as ind_final,
       -- single-phase totals of the items
       mono.qbc_mono, mono.vicms_mono, mono.qbc_mono_reten, mono.vicms_mono_reten,
       mono.qbc_mono_ret, mono.vicms_mono_ret
  from trelm_nfe.nota_fiscal n
  left join lateral (select coalesce(sum(i.quantidade_base_mono), 0) as qbc_mono,
                            coalesce(sum(i.valor_icms_mono), 0) as vicms_mono,
                            coalesce(sum(i.quantidade_base_mono_reten), 0) as qbc_mono_reten,
                            coalesce(sum(i.valor_icms_mono_reten), 0) as vicms_mono_reten,
                            coalesce(sum(i.quantidade_base_mono_ret), 0) as qbc_mono_ret,
                            coalesce(sum(i.valor_icms_mono_ret), 0) as vicms_mono_ret
                       from trelm_nfe.item_nota i
                      where i.id_nota_fiscal = n.id_nota_fiscal) mono on true
  left join trelm_fis.empresa e on e.codigo_empresa = n.codigo_empresa
  left join trelm_fis.modelo_documento_efd m on m.id_modelo_documento_efd = n.id_modelo_documento_efd;

-- The items, numbered by their order in the note.
create or replace view trelm_nfe.vw_item_nfe2 as
select i.id_item_nota,
       i.id_nota_fiscal,
       row_number() over (partition by i.id_nota_fiscal order by i.numero_item, i.id_item_nota) as numero_item,
       i.codigo_produto,
       nullif(trim(i.ean), '') as ean,
       nullif(trim(i.dun14), '') as dun14,
       i.descricao,
       i.codigo_item_pedido_cliente,
       i.ncm, i.cest, i.cfop,
       i.unidade_medida, coalesce(i.unidade_tributavel, i.unidade_medida) as unidade_tributavel,
       to_char(coalesce(i.quantidade, 0), 'FM999999999990.0000') as quantidade,
       to_char(coalesce(i.valor_unitario, 0), 'FM999999999990.0000') as valor_unitario,
       to_char(coalesce(i.total_item, 0), 'FM999999999990.00') as total_item,
       case when coalesce(i.valor_frete, 0) > 0 then to_char(i.valor_frete, 'FM999999999990.00') end as valor_frete,
       case when coalesce(i.valor_desconto, 0) > 0 then to_char(i.valor_desconto, 'FM999999999990.00') end as valor_desconto,
       i.informacoes_adicionais,
       coalesce(i.origem_mercadoria, 0) as origem_mercadoria,
       lpad(coalesce(i.cst_icms, 0)::text, 3, '0') as cst_icms,
       coalesce(i.modalidade_icms, 3) as modalidade_icms,
       coalesce(i.base_icms, 0) as base_icms, coalesce(i.aliquota_icms, 0) as aliquota_icms,
       coalesce(i.valor_icms, 0) as valor_icms, coalesce(i.aliquota_reducao, 0) as aliquota_reducao,
       coalesce(i.icms_diferido, 0) as icms_diferido, i.valor_icms_operacao, i.percentual_diferimento,
       i.codigo_ajuste_reducao,
       coalesce(i.valor_fcp, 0) as valor_fcp, coalesce(i.percentual_combate_pobreza, 0) as perc_fcp,
       coalesce(i.aliq_icms_interna_uf_destino, 0) as aliq_icms_interna_uf_destino,
       i.enquadramento_ipi, lpad(i.cst_ipi::text, 2, '0') as cst_ipi,
       coalesce(i.base_ipi, 0) as base_ipi, coalesce(i.aliquota_ipi, 0) as aliquota_ipi,
       coalesce(i.valor_ipi, 0) as valor_ipi,
       lpad(coalesce(i.cst_pis, '99'), 2, '0') as cst_pis, coalesce(i.base_pis, 0) as base_pis,
       coalesce(i.aliquota_pis, 0) as aliquota_pis, coalesce(i.valor_pis, 0) as valor_pis,
       lpad(coalesce(i.cst_cofins, '99'), 2, '0') as cst_cofins, coalesce(i.base_cofins, 0) as base_cofins,
       coalesce(i.aliquota_cofins, 0) as aliquota_cofins, coalesce(i.valor_cofins, 0) as valor_cofins,
       to_char(i.valor_tributos, 'FM999999999990.00') as valor_tributos,
       i.codigo_credito_presumido, i.percentual_credito_presumido, coalesce(i.valor_credito_presumido, 0) as valor_credito_presumido,
       i.numero_di, i.data_di, i.local_desembaraco, i.uf_desembaraco, i.data_desembaraco, i.via_transporte,
       i.valor_afrmm, i.tipo_intermedio, i.codigo_exportador,
       nullif(trim(i.codigo_barras), '') as codigo_barras,
       nullif(trim(i.codigo_barras_tributavel), '') as codigo_barras_tributavel,
       i.numero_item_pedido_cliente,
       i.csosn, coalesce(i.aliquota_credito_sn, 0) as aliquota_credito_sn,
       coalesce(i.valor_credito_sn, 0) as valor_credito_sn,
       i.modalidade_icms_st, i.iva_inciso, coalesce(i.aliquota_reducao_st, 0) as aliquota_reducao_st,
       coalesce(i.base_icms_st, 0) as base_icms_st, coalesce(i.aliquota_icms_st, 0) as aliquota_icms_st,
       coalesce(i.valor_icms_st, 0) as valor_icms_st, coalesce(i.percentual_fcp_st, 0) as percentual_fcp_st,
       coalesce(i.valor_fcp_st, 0) as valor_fcp_st,
       coalesce(i.base_icms_uf_dest, i.base_icms, 0) as base_icms_uf_dest,
       coalesce(i.aliquota_icms_inter, 0) as aliquota_icms_inter,
       coalesce(i.percentual_icms_inter_part, 100) as percentual_icms_inter_part,
       coalesce(i.valor_fcp_uf_dest, 0) as valor_fcp_uf_dest,
       coalesce(i.valor_icms_uf_dest, 0) as valor_icms_uf_dest,
       coalesce(i.valor_icms_uf_remet, 0) as valor_icms_uf_remet,
       i.quantidade_base_mono, i.valor_icms_mono,
       i.quantidade_base_mono_reten, i.valor_icms_mono_reten,
       i.quantidade_base_mono_ret, i.valor_icms_mono_ret,
       i.aliquota_adrem_icms, i.aliquota_adrem_icms_reten, i.aliquota_adrem_icms_ret,
       i.valor_icms_mono_op, i.valor_icms_mono_dif,
       case when coalesce(i.valor_outros, 0) > 0 then to_char(i.valor_outros, 'FM999999999990.00') end as valor_outros,
       coalesce(i.valor_icms_desonerado, 0) as valor_icms_desonerado, i.motivo_desoneracao_icms
  from trelm_nfe.item_nota i;

-- The billing of a note: the payables of its incoming invoice, or the receivables of its outgoing
-- invoice, with the note's number.
drop view if exists trelm_nfe.vw_fatura2;
create view trelm_nfe.vw_fatura2 as
select b.id_nota_fiscal, b.nfat, b.ndup, b.data_vencimento, b.vdup,
       sum(b.vdup) over (partition by b.id_nota_fiscal) as vorig,
       0::numeric as vdesc
  from (select n.id_nota_fiscal, n.numero_documento::text as nfat, t.numero_titulo as ndup,
               t.data_vencimento, coalesce(t.valor, 0) as vdup
          from trelm_nfe.nota_fiscal n
          join trelm_fin.titulo_pagar t on t.sequencial_nota_entrada = n.sequencial_nota
         where n.tipo_documento = 0
        union all
        select n.id_nota_fiscal, n.numero_documento::text, r.numero_titulo, r.data_vencimento,
               coalesce(r.valor, 0)
          from trelm_nfe.nota_fiscal n
          join trelm_mat.nota_saida s on s.id_nota_fiscal = n.id_nota_fiscal
          join trelm_fin.titulo_receber r on r.sequencial_nota_saida = s.sequencial_nota_saida
         where n.tipo_documento = 1) b;

-- The producer invoices behind an incoming note of a settlement, with the producer's documents.
create or replace view trelm_nfe.vw_nota_fiscal_produtor2 as
select n.id_nota_fiscal,
       p.id_nota_fiscal_produtor,
       nullif(trim(p.chave_acesso), '') as chave_acesso,
       trelm_nfe.codigo_uf(coalesce(en.uf, n.uf_dest)) as uf,
       to_char(p.data_emissao, 'YYMM') as aamm,
       regexp_replace(coalesce(pr.cnpj_propriedade, en.cpf_cnpj, ''), '[^0-9]', '', 'g') as documento,
       regexp_replace(coalesce(pr.inscricao_produtor, en.rg_inscricao, ''), '[^0-9A-Za-z]', '', 'g') as inscricao_estadual,
       lpad(coalesce(p.modelo_documento_fiscal, 4)::text, 2, '0') as modelo,
       coalesce(nullif(trim(p.serie), ''), '0') as serie,
       p.numero_nota_fiscal_produtor as numero
  from trelm_nfe.nota_fiscal n
  join trelm_pec.acerto a on a.sequencial_nota_entrada = n.sequencial_nota
  join trelm_pec.nota_fiscal_produtor p on p.id_acerto = a.id_acerto
  left join trelm_pec.propriedade_rural pr on pr.id_propriedade_rural = p.id_propriedade_rural
  left join trelm_ven.entidade en on en.id_entidade = p.id_entidade
 where n.tipo_documento = 0;

-- The foreign trade of a note: state and place from which its goods leave the country.
create or replace view trelm_nfe.vw_comercio_exterior2 as
select n.id_nota_fiscal, upper(n.uf_saida_pais) as uf_saida_pais, n.local_exportacao
  from trelm_nfe.nota_fiscal n
 where n.uf_saida_pais is not null;

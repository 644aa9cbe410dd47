-- What the two main roads need of the demo company 1 beyond its registers: the in-state sale
-- nature and the ICMS group of its beef products, the days of its payment conditions, and the
-- title species and revenue account its collection species give the receivables of a note. The
-- demo's note 9003, closed for emission, gets its NF-e record.

insert into trelm_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao, tipo_natureza, cfop_combustivel,
                                         remessa_formacao_lote)
values (5101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO', 'S', 'DE', 0, 0)
on conflict do nothing;

-- The beef products sold in the state: taxed in full at 12 %, PIS and COFINS on the sale.
update trelm_ven.item_grupo_icms
   set codigo_situacao_tributaria = coalesce(codigo_situacao_tributaria, '000'),
       aliquota = coalesce(aliquota, aliquota_icms, 12), reducao = coalesce(reducao, aliquota_reducao, 0)
 where sequencial_grupo_icms in (5301, 5302) and sequencial_categoria_pedido = 501;

-- "28 DIAS" and its like: the days are the ones the description names.
update trelm_ven.condicao_pagamento
   set dias = regexp_replace(upper(descricao), '^([0-9]+(/[0-9]+)*) DIAS.*$', '\1')
 where nullif(trim(dias), '') is null and upper(descricao) ~ '^[0-9]+(/[0-9]+)* DIAS';

insert into trelm_ger.empenho (codigo_empenho, codigo_grupo_empenho, descricao, ativo, tipo_empenho_financeiro)
values (42010010, 42, 'RECEITA DE VENDAS DE PRODUTOS', 1, 1)
on conflict do nothing;
update trelm_fin.especie_cobranca
   set sequencial_especie_titulo = coalesce(sequencial_especie_titulo,
                                            (select e.sequencial_especie_titulo from trelm_fin.especie_titulo e
                                              where e.codigo_especie = 'DUP' order by 1 fetch first 1 row only)),
       codigo_empenho = coalesce(codigo_empenho, 42010010)
 where sequencial_especie_titulo is null or codigo_empenho is null;

call trelm_nfe__pkg_nota_fiscal.gerar_nfe(5103, 'A', 0);

-- The settlements' own invoices still being typed, their records as the invoices now stand.
do $$
declare
  n record;
begin
  for n in select ne.sequencial_nota_entrada, f.origem
             from trelm_mat.nota_entrada ne
             join trelm_nfe.nota_fiscal f on f.id_nota_fiscal = ne.id_nota_fiscal
            where f.situacao = 'D' and coalesce(f.emitente, 0) = 0 and f.origem in ('NE', 'FE', 'FEA')
            order by ne.sequencial_nota_entrada loop
    call trelm_nfe__pkg_nota_fiscal.gerar_nfe(n.sequencial_nota_entrada, n.origem, 0);
  end loop;
end $$;

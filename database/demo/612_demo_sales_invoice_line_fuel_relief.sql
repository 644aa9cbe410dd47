-- The line editor's single-phase and relief cases on the interstate note 6111 of company 4:
-- a second line of diesel on situation "015" (blend index 12, 1000 litres: the base of 880 and
-- the retained quantity of 120), and company 4 requiring the fiscal benefit, so the relief
-- fields show and the meat line under "020" computes its relief.
update trelm_fis.empresa set exige_beneficio_fiscal_icms = 1 where codigo_empresa = 4;
insert into trelm_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_produto, sequencial_produto,
                                         codigo_material, descricao, codigo_unidade_medida, quantidade, peso, valor_unitario,
                                         valor_total, codigo_natureza_operacao, codigo_situacao_tributaria, situacao_tributaria_ipi,
                                         situacao_tributaria_pis, situacao_tributaria_cofins, icms, base_calculo_icms, valor_icms_nfe,
                                         qbcmonoreten, adremicmsreten, vicmsmonoreten, percentual_indice_mistura, percentual_destino,
                                         codigo_produto_anp, motredadrem)
values (6112, 6111, 'P', '61110', 6111, 6111, 'OLEO DIESEL B S10 - FROTA', 'L', 1000, 0, 6.00, 6000.00, 6101, '015', '53', '01', '01',
        1.12, 880.00, 985.60, 120.00, 1.12, 134.40, 12, 100, 820101034, 9)
on conflict do nothing;

-- The conference reports on demo documents: the company's logo (a small picture, read once per
-- e-document window) and thirty more items on the typed note 1108 (a complement of order 1014),
-- the last one returned as value only. The cancelled notes of the
-- demo company print with the "Cancelado" stamp (its stamp flag is on).

update trelm_fis.empresa
   set logotipo = decode(
         '89504e470d0a1a0a0000000d49484452000000a0000000500802000000113fe9630000012d4944415478daeddcc10dc23010' ||
         '45c12d8233b552236d70e64e05081419b2fb3dd22b60ed5110380975bb5c155cd902c0022cc0022cc0022cc0800558800558' ||
         '80055880010bb0000bb000ffb0e7e30e3841f158800351b3b10b6d367371cd962ebad9c685369bb9e8661b17da6ce6a29b6d' ||
         '5c239607f8f0840380ff335eea267407feff5431fb3000f8c479a66f451a70ea00c9c0e33e1e01af5f52ab2fb180172fa9db' ||
         '6f71c02b97d4f0bc05f0b225f53c53033cfbf23d77b08daee0b607e3ae60c080016f0edcf9f62560c0803fadaa2db0b368c0' ||
         '80bf58584f60f783a38c873dd131eea13bc3843f556998fce7a28d11fe66c3ce03ecf26e12ddfcb70bfdf743fefbc17437fa' ||
         '0b0701062cc0022cc0022cc0020cd81600166001166001166001062cc0022cc0022cc07adb0b168a34c2796ffc2300000000' ||
         '49454e44ae426082', 'hex')
 where codigo_empresa = 1 and logotipo is null;

insert into trelm_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao, ncm, cfop, cst_icms,
                                 unidade_medida, quantidade, valor_unitario, total_item, base_icms, aliquota_icms,
                                 valor_icms, tipo_devolucao)
select 381000 + k, 9108, '1001', 'BOVINO PARA ABATE - LOTE ' || lpad(k::text, 2, '0'), '01022990', '1101', 41,
       'CB', 10 + k, 2950.5, (10 + k) * 2950.5, 0, 0, 0, case when k = 30 then 'V' end
  from generate_series(1, 30) k;

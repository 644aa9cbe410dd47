-- The settlement detail's tabs on the legal-entity settlement 206 (order 2005, company 2): the
-- companies let their buyers change the settlements' payment lines, the rancher's invoice 2061
-- deducts part of the rancher's financial advance 9003, and the purchase cash of the due dates
-- of its lines is recorded (one of them short).
update trelm_pec.parametros set permite_alterar_titulos_fat = 1;
insert into trelm_pec.adiantamento_nota_entrada (id_adiantamento_nota_entrada, sequencial_nota_entrada, codigo_empenho,
                                                 valor, valor_ressarcimento, sequencial_titulo_pagar)
values (2701, 10001, 41020004, 2500.00, 0, 9003);
insert into trelm_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data, caixa_disponivel)
select 2700 + row_number() over (order by d), 2, d, case when row_number() over (order by d) = 1 then 100000 else 50000 end
  from (select distinct trunc(data) d from trelm_pec.acerto_forma_pagamento where id_acerto = 206) x
on conflict (codigo_empresa, data) do nothing;

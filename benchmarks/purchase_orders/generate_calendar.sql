-- What the order calendar needs beyond the invoicing generator's orders (run after
-- benchmarks/invoicing/generate_orders.sql): the slaughter lines, every order on its company's
-- first line, monitoring requests for two orders in three, and closed forecasts on Sundays.
insert into trelm_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo)
values (1, 1, 'ABATE BOVINOS - CAMPO GRANDE', 1, 'M'), (3, 2, 'ABATE BOVINOS - GOIANIA', 1, 'M');

update trelm_pec.ordem_compra_gado set id_linha_producao = case codigo_empresa when 1 then 1 else 3 end;

insert into trelm_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado,
                                                  id_propriedade_rural, data_solicitacao, situacao_solicitacao,
                                                  situacao_monitoramento)
select o.id_ordem_compra_gado, o.id_ordem_compra_gado, o.id_propriedade_rural, o.data_compra,
       o.id_ordem_compra_gado % 3, o.id_ordem_compra_gado % 4
  from trelm_pec.ordem_compra_gado o
 where o.id_ordem_compra_gado % 3 <> 0;

insert into trelm_pec.previsao_escala_empresa (id_linha_producao, data_abate, situacao)
select 1, d, 'F' from generate_series(trunc(sysdate()) - 730, trunc(sysdate()), interval '7 days') d;

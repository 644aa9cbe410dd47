-- The layout-B settlement receipt's age summary (company 2) on order 2009: each carcass of its
-- batch has its slaughter registration with the animal's age band (three bands, starting at 0, 24
-- and 48 months).

insert into trelm_pec.idade (id_idade, codigo, descricao) values (3473, 'A0', 'ATE 2 ANOS')
on conflict (id_idade) do nothing;
update trelm_pec.idade set mes_inicial = case id_idade when 3473 then 0 when 3471 then 24 else 48 end
 where id_idade in (3471, 3472, 3473);

-- The first five carcasses up to 2 years, the next four from 2 to 3, the last three above 4.
insert into trelm_pec.registro_abate (id_registro_abate, codigo_empresa, id_lote_abate, id_carcaca_pesagem,
                                      id_especie, sequencia_abate, data_abate, numero_dentes, sexo, id_idade)
select cp.id_carcaca_pesagem, 2, cp.id_lote_abate, cp.id_carcaca_pesagem, cp.id_especie_gado,
       cp.id_carcaca_pesagem - 2009100, trunc(sysdate()) - 1,
       case when cp.id_carcaca_pesagem - 2009100 <= 5 then 0 when cp.id_carcaca_pesagem - 2009100 <= 9 then 4 else 8 end,
       case when cp.id_especie_gado = 2 then 'F' else 'M' end,
       case when cp.id_carcaca_pesagem - 2009100 <= 5 then 3473 when cp.id_carcaca_pesagem - 2009100 <= 9 then 3471 else 3472 end
  from trelm_pec.carcaca_pesagem cp
 where cp.id_lote_abate = 20091
   and not exists (select 1 from trelm_pec.registro_abate r where r.id_carcaca_pesagem = cp.id_carcaca_pesagem);

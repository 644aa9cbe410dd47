-- The e-document manager of the demo company: a manager on this machine (scripts/run.sh starts a
-- stand-in on port 18980) and the NF-e of three purchase orders' settlements.
--   order 1014 (settlement closed): its authorised invoice (A), a complement in typing (D) ready
--     to be sent and a complement in processing (P);
--   order 1006 (settlements open): an authorised invoice (A) and a cancelled one (C).

insert into trelm_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha,
                                  edoc_delimitador, edoc_serie_scan, edoc_motivos_contingencia, impressoras_edoc,
                                  qtd_dias_notificacao, identificacao_ambiente_nfe)
values (1, '127.0.0.1', '18980', 'demo', 'admin', 'demo-manager', '|', '900',
        'Sefaz fora do ar;Falha de internet no estabelecimento', 'Padrão;Expedição;Faturamento', 50, 2);

-- Two complements of the order 1014 settlement's invoice, copies of it with their own numbers.
create temporary table edoc_complemento as
select * from trelm_mat.nota_entrada where sequencial_nota_entrada = 5008;
insert into trelm_mat.nota_entrada
select (e).* from (
  select jsonb_populate_record(c, jsonb_build_object('sequencial_nota_entrada', 5008 + k * 100,
                                                     'nota_entrada', (1008 + k * 100)::varchar,
                                                     'id_nota_fiscal', null)) e
    from edoc_complemento c, generate_series(1, 2) k) x;
drop table edoc_complemento;
insert into trelm_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, numero_nota, serie, especie,
                                          modelo_documento_fiscal, valor, data_emissao, data_entrada,
                                          sequencial_nota_entrada)
select 300 + k, 8, 'P', 1008 + k * 100, '1', 'NFe', 5, ne.valor_total, ne.data_emissao, ne.data_entrada,
       ne.sequencial_nota_entrada
  from generate_series(1, 2) k
  join trelm_mat.nota_entrada ne on ne.sequencial_nota_entrada = 5008 + k * 100;

-- The electronic documents of the complements (the settlements' own invoices have theirs), and
-- the recipient of every settlement note.
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, emitente, especie, serie, numero,
                                   numero_documento, data_emissao, data_saida_entrada, data_criacao, usuario_criacao,
                                   valor_total, origem, forma_emissao, tipo_documento)
select 9000 + s.seq - 5000, ne.codigo_empresa, s.situacao, 0, 'NFE', ne.serie, ne.nota_entrada,
       ne.nota_entrada::numeric, ne.data_emissao, ne.data_entrada, ne.data_entrada, 'DEMO', ne.valor_total, 'NE', 1, 0
  from (values (5108, 'D'), (5208, 'P')) as s(seq, situacao)
  join trelm_mat.nota_entrada ne on ne.sequencial_nota_entrada = s.seq;
update trelm_mat.nota_entrada ne set id_nota_fiscal = 9000 + ne.sequencial_nota_entrada - 5000
 where ne.sequencial_nota_entrada in (5108, 5208);
update trelm_nfe.nota_fiscal n
   set id_entidade_dest = en.id_entidade, nome_dest = en.nome
  from trelm_mat.nota_entrada ne
  join trelm_ven.entidade en on en.codigo_entidade = ne.codigo_fornecedor
 where ne.id_nota_fiscal = n.id_nota_fiscal and n.nome_dest is null;
select setval('trelm_nfe.sq_nota_fiscal', greatest(9300, (select last_value from trelm_nfe.sq_nota_fiscal)));

-- The demo user's employee, so that the printing preference of the window is kept.
update trelm_rh.funcionario set id_entidade = (select min(id_entidade) from trelm_ven.entidade)
 where username = 'DEMO' and id_entidade is null;

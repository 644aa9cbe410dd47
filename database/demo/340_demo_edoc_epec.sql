-- Two NF-e of the demo company issued in EPEC contingency and not yet transmitted normally: the
-- EPEC pending list of the e-document window shows them (one in processing, one rejected).
insert into trelm_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, emitente, especie, serie, numero,
                                   numero_documento, data_emissao, data_saida_entrada, data_criacao, usuario_criacao,
                                   valor_total, origem, forma_emissao, tipo_documento, chave_acesso)
values (9401, 1, 'P', 0, 'NFE', '1', '9401', 9401, trunc(sysdate()), trunc(sysdate()), trunc(sysdate()), 'DEMO',
        1520.00, 'F', 4, 1, '52261212345678000195550010000094014000094019'),
       (9402, 1, 'R', 0, 'NFE', '1', '9402', 9402, trunc(sysdate()), trunc(sysdate()), trunc(sysdate()), 'DEMO',
        830.40, 'F', 4, 1, '52261212345678000195550010000094024000094024');

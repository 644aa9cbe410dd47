-- What the slips of the demo's receivables need of the rows other parts of the demo wrote.

-- Receivables written without their own fine and daily interest take their collection species'
-- percents, stored by the demo's methods as the server stores them for every receivable it makes:
-- the fine a slip prints, and the one the receivable is settled with, are the receivable's own.
update trelm_fin.titulo_receber t
   set multa = coalesce(t.multa, trelm_fin__pkg_titulo_receber.multa_gravada(t.valor, e.multa)),
       mora_diaria = coalesce(t.mora_diaria, trelm_fin__pkg_titulo_receber.mora_gravada(t.valor, e.percentual_mora_diaria))
  from trelm_fin.especie_cobranca e
 where e.id_especie_cobranca = t.id_especie_cobranca and e.tipo = 'CO'
   and (t.multa is null and e.multa is not null or t.mora_diaria is null and e.percentual_mora_diaria is not null);

-- Clients in the country without an address get one (a bank registers no slip without the
-- payer's address): streets of the postal codes the demo knows, in Campo Grande and Dourados.
update trelm_fin.cliente c
   set endereco = v.endereco, numero = v.numero, bairro = v.bairro, cep = v.cep, cidade = v.cidade, uf = v.uf
  from (values (4108::numeric, 'AVENIDA BANDEIRANTES', '1500', 'VILA CARVALHO', '79040-010', 'CAMPO GRANDE', 'MS'),
               (4109, 'RUA ANTONIO MARIA COELHO', '88', 'JARDIM DOS ESTADOS', '79020-250', 'CAMPO GRANDE', 'MS'),
               (4611, 'RUA ANTONIO MARIA COELHO', '1200', 'JARDIM DOS ESTADOS', '79020-250', 'CAMPO GRANDE', 'MS'),
               (4619, 'RUA MARCELINO PIRES', '2100', 'CENTRO', '79800-000', 'DOURADOS', 'MS'),
               (6101, 'AVENIDA BANDEIRANTES', '3000', 'VILA CARVALHO', '79040-010', 'CAMPO GRANDE', 'MS'),
               (6102, 'RUA MARCELINO PIRES', '450', 'CENTRO', '79800-000', 'DOURADOS', 'MS'),
               (35001, 'RUA ANTONIO MARIA COELHO', '610', 'JARDIM DOS ESTADOS', '79020-250', 'CAMPO GRANDE', 'MS'))
       as v(codigo_cliente, endereco, numero, bairro, cep, cidade, uf)
 where c.codigo_cliente = v.codigo_cliente and nullif(trim(c.endereco), '') is null
   and nullif(trim(c.endereco_cobranca), '') is null;

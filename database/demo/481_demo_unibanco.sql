-- Unibanco among the banks with an electronic payment remittance, so that its modality page can be
-- reached by typing its code.
insert into trelm_fin.banco (codigo_banco, nome, home_page, remessa_pagamento_eletronico, leiaute_pagfor)
select 409, 'UNIBANCO - UNIAO DE BANCOS BRASILEIROS S.A.', 'www.unibanco.com.br', 'S', 'CNAB 240'
 where not exists (select 1 from trelm_fin.banco b where b.codigo_banco = 409);

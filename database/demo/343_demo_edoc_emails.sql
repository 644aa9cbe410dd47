-- The recipient of the order's authorised settlement invoice (note 1007) has two billing
-- addresses: "Reenvia Email" sends the note to each.
insert into trelm_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
select e.id, n.id_entidade_dest, e.tipo, e.email
  from trelm_nfe.nota_fiscal n
 cross join (values (34301, 'FA', 'faturamento@fazendademo.com.br'), (34302, 'FA', 'financeiro@fazendademo.com.br'),
                    (34303, 'CO', 'contato@fazendademo.com.br')) as e(id, tipo, email)
 where n.id_nota_fiscal = 1007 and n.id_entidade_dest is not null;

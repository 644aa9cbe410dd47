-- The recipient of the order's authorised settlement invoice (note 1007) has two billing
-- addresses: "Reenvia Email" sends the note to each.
insert into trelm_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
select nextval('trelm_ven.sq_entidade_email'), n.id_entidade_dest, e.tipo, e.email
  from trelm_nfe.nota_fiscal n
 cross join (values ('FA', 'faturamento@fazendademo.com.br'), ('FA', 'financeiro@fazendademo.com.br'),
                    ('CO', 'contato@fazendademo.com.br')) as e(tipo, email)
 where n.id_nota_fiscal = 1007 and n.id_entidade_dest is not null;

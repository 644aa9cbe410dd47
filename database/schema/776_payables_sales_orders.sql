-- The sales orders a payable is tied to: an incoming invoice (a freight or service bill, say) is
-- linked to the export invoices it served, and each export invoice belongs to a sales order.

create table if not exists trelm_mat.nota_entrada_invoice (
  id_nota_entrada_invoice          numeric(15) not null,
  sequencial_nota_entrada          numeric(15) not null,
  id_invoice                       numeric(15) not null,
  constraint pk_nota_entrada_invoice primary key (id_nota_entrada_invoice)
);
create index if not exists ix_nota_entrada_invoice_nota on trelm_mat.nota_entrada_invoice (sequencial_nota_entrada);
grant select, insert, update, delete on trelm_mat.nota_entrada_invoice to trelm_user;

create table if not exists trelm_ven.invoice (
  id_invoice                       numeric(15) not null,
  numero_invoice                   varchar(60),
  constraint pk_invoice primary key (id_invoice)
);
alter table trelm_ven.invoice add column if not exists id_ordem_venda numeric(15);
grant select, insert, update, delete on trelm_ven.invoice to trelm_user;

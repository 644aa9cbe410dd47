-- The installation's database parameters; the smallest name, in upper case, is the database's
-- name as the windows show it.
create table if not exists trelm.parameters (
  name   varchar(100) not null
);

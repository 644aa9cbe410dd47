-- Audit rows written by the module (user, server date, window, action, text).
create table if not exists trelm.log_trelm (
  usuario     varchar(30),
  data        date,
  form        varchar(100),
  action      varchar(100),
  observacao  varchar(4000)
);


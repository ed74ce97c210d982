-- A plan has one row of guide counters: its index becomes unique. A plan holding two rows
-- stops the migration at the trial index, before anything else changed: once the rows are
-- joined in the plan registry it runs again.
CREATE UNIQUE INDEX NUMERAGUIA_CONVENIO_UNICO ON NUMERAGUIA (CONVENIO);
DROP INDEX NUMERAGUIA_CONVENIO_UNICO;

DROP INDEX NUMERAGUIA_CONVENIO;
CREATE UNIQUE INDEX NUMERAGUIA_CONVENIO ON NUMERAGUIA (CONVENIO);

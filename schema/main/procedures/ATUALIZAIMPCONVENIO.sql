-- The recalculation of the taxes withheld on a health plan's invoices issued in a period,
-- which the health-plan registry runs. This database keeps no invoice tables of its own:
-- the procedure takes its five inputs and returns the one row of "no invoice found" (a
-- null number); an installation's billing database may replace it with its own body.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE ATUALIZAIMPCONVENIO (
    CONVENIO INTEGER,
    USUARIO INTEGER,
    DATAINI TIMESTAMP,
    DATAFIM TIMESTAMP,
    MOTIVO VARCHAR(200))
RETURNS (
    NUMEROFATURA INTEGER)
AS
BEGIN
    NUMEROFATURA = NULL;
    SUSPEND;
END^
SET TERM ; ^

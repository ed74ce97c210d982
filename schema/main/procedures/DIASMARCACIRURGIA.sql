-- The days of one month on which a professional has surgery bookings, one row per day,
-- so that the booking calendar can show them in bold.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE DIASMARCACIRURGIA (
    MEDICO INTEGER,
    MES SMALLINT,
    ANO SMALLINT)
RETURNS (
    DIA SMALLINT)
AS
DECLARE VARIABLE INICIO DATE;
BEGIN
    INICIO = CAST(ANO || '-' || MES || '-1' AS DATE);
    FOR SELECT DISTINCT EXTRACT(DAY FROM M.DATA)
        FROM MARCACIRURGIA M
        WHERE M.A_MEDICOS = :MEDICO AND M.DATA >= :INICIO AND M.DATA < DATEADD(1 MONTH TO :INICIO)
        INTO :DIA
    DO
        SUSPEND;
END^
SET TERM ; ^

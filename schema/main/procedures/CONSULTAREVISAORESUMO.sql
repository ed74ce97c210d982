-- The earlier attendances that make an appointment a free return: those of
-- CONSULTAREVISAO for the patient, plan, appointment date and professional that lie on or
-- before the appointment's date and not on the current day, one row per attendance.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE CONSULTAREVISAORESUMO (
    PACIENTE INTEGER,
    CONV INTEGER,
    DATAREF TIMESTAMP,
    MEDICO INTEGER)
RETURNS (
    CODIGOCPS INTEGER)
AS
BEGIN
    FOR SELECT R.CODIGOCPS FROM CONSULTAREVISAO(:PACIENTE, :CONV, :DATAREF, :MEDICO) R
        WHERE R.A_DATAFAT <= :DATAREF AND CAST(R.A_DATAFAT AS DATE) <> CURRENT_DATE
        ORDER BY R.A_DATAFAT
        INTO :CODIGOCPS
    DO
        SUSPEND;
END^
SET TERM ; ^

-- The month occupancy of one professional's agenda: per day with stored slots between
-- INICIO and FIM whose time lies from HORAINICIO to HORAFIM, the slots without a patient
-- that are not blocked (LIVRE), those with a patient (OCUPADO) and the blocked ones
-- without a patient (BLOQUEADO). The book generates no slots: only stored rows count.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE MARCACAOLIVRE (
    INICIO DATE,
    FIM DATE,
    HORAINICIO TIME,
    HORAFIM TIME,
    MEDICO INTEGER)
RETURNS (
    DATA DATE,
    LIVRE INTEGER,
    OCUPADO INTEGER,
    BLOQUEADO INTEGER)
AS
    DECLARE VARIABLE TRAVADO VARCHAR(1) CHARACTER SET UTF8;
BEGIN
    -- The block mark (U+00CF), written by its UTF-8 bytes so that the source stays ASCII.
    TRAVADO = _UTF8 x'C38F';
    FOR SELECT M.DATA,
               SUM(IIF(COALESCE(TRIM(M.PACIENTE), '') = '' AND M.ESTADO IS DISTINCT FROM :TRAVADO, 1, 0)),
               SUM(IIF(COALESCE(TRIM(M.PACIENTE), '') <> '', 1, 0)),
               SUM(IIF(COALESCE(TRIM(M.PACIENTE), '') = '' AND M.ESTADO = :TRAVADO, 1, 0))
        FROM MARCACAO M
        WHERE M.A_MEDICOS = :MEDICO AND M.DATA BETWEEN :INICIO AND :FIM
          AND M.HORA BETWEEN :HORAINICIO AND :HORAFIM
        GROUP BY M.DATA
        INTO :DATA, :LIVRE, :OCUPADO, :BLOQUEADO
    DO
        SUSPEND;
END^
SET TERM ; ^

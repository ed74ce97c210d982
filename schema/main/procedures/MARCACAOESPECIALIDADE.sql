-- The capacity of the agendas of one specialty: per professional who practises it (main
-- specialty or an active one of DEFPROF1; '0' or empty: every professional), day and shift
-- ("Manhã" up to 13:00, written by its UTF-8 bytes so that the source stays ASCII, "Tarde"
-- after), the stored slots between INICIO and FIM whose time lies from HORAINICIO to
-- HORAFIM: all of them (LIVRE, from which the book takes the occupied and blocked ones),
-- those with a patient (OCUPADO) and the blocked ones without a patient (BLOQUEADO).
SET TERM ^ ;
CREATE OR ALTER PROCEDURE MARCACAOESPECIALIDADE (
    ESPECIALIDADE VARCHAR(4),
    INICIO DATE,
    FIM DATE,
    HORAINICIO TIME,
    HORAFIM TIME)
RETURNS (
    MEDICO INTEGER,
    DATA DATE,
    LIVRE INTEGER,
    OCUPADO INTEGER,
    BLOQUEADO INTEGER,
    TURNO VARCHAR(5))
AS
    DECLARE VARIABLE TRAVADO VARCHAR(1) CHARACTER SET UTF8;
BEGIN
    TRAVADO = _UTF8 x'C38F';
    FOR SELECT M.A_MEDICOS, M.DATA, IIF(M.HORA <= TIME '13:00', _UTF8 x'4D616E68C3A3', 'Tarde'),
               COUNT(*),
               SUM(IIF(COALESCE(TRIM(M.PACIENTE), '') <> '', 1, 0)),
               SUM(IIF(COALESCE(TRIM(M.PACIENTE), '') = '' AND M.ESTADO = :TRAVADO, 1, 0))
        FROM MARCACAO M
        WHERE M.DATA BETWEEN :INICIO AND :FIM
          AND M.HORA BETWEEN :HORAINICIO AND :HORAFIM
          AND (COALESCE(TRIM(:ESPECIALIDADE), '') IN ('', '0')
               OR EXISTS (SELECT 1 FROM MEDICOS P WHERE P.A_MEDICOS = M.A_MEDICOS AND TRIM(P.ESPECIAL) = TRIM(:ESPECIALIDADE))
               OR EXISTS (SELECT 1 FROM DEFPROF1 E WHERE E.A_MEDICOS = M.A_MEDICOS
                          AND TRIM(E.ESPECIALIDADE) = TRIM(:ESPECIALIDADE) AND E.ATIVO = 'S'))
        GROUP BY 1, 2, 3
        INTO :MEDICO, :DATA, :TURNO, :LIVRE, :OCUPADO, :BLOQUEADO
    DO
        SUSPEND;
END^
SET TERM ; ^

-- The professional fees of one attendance's inpatient account, one row per fee item
-- credited to a professional (A_MEDICOS set) and charged to the plan (COBRAR "S" or empty)
-- or billed apart by the professional (COBRAR "H").
-- TIPO: "1" a medical fee (catalogue type H), "2" a special procedure (C), "3" any other
-- service with a professional, "4" a fee the professional bills apart (COBRAR "H", whatever
-- its type), which the fee summary leaves out.
-- PROCMED: the item's value; with HONGLOSA 1, less its disallowance. FILMEMED: its film part.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE HONORARIO (
    CODIGOCPS INTEGER,
    HONGLOSA SMALLINT = 0)
RETURNS (
    A_MEDICOS INTEGER,
    TIPO VARCHAR(1),
    CODIGOAMB VARCHAR(8),
    PROCMED DOUBLE PRECISION,
    FILMEMED DOUBLE PRECISION)
AS
DECLARE VARIABLE COBRAR VARCHAR(1);
DECLARE VARIABLE TIPOSERV VARCHAR(1);
DECLARE VARIABLE GLOSA DOUBLE PRECISION;
BEGIN
    FOR SELECT I.A_MEDICOS, I.CODIGOAMB, COALESCE(I.VALOR, 0), COALESCE(I.A_FILME, 0), COALESCE(I.GLOSA, 0),
               COALESCE(I.COBRAR, 'S'), S.A_TIPO
        FROM INTER3 I
        LEFT JOIN SERVICOS S ON (S.CODIGOSERV = I.CODIGOSERV)
        WHERE I.CODIGOINT = :CODIGOCPS AND I.A_MEDICOS IS NOT NULL
          AND COALESCE(I.COBRAR, 'S') IN ('S', '', 'H')
        INTO :A_MEDICOS, :CODIGOAMB, :PROCMED, :FILMEMED, :GLOSA, :COBRAR, :TIPOSERV
    DO
    BEGIN
        IF (COBRAR = 'H') THEN
            TIPO = '4';
        ELSE IF (TIPOSERV = 'H') THEN
            TIPO = '1';
        ELSE IF (TIPOSERV = 'C') THEN
            TIPO = '2';
        ELSE
            TIPO = '3';
        IF (HONGLOSA = 1) THEN
            PROCMED = PROCMED - GLOSA;
        SUSPEND;
    END
END^
SET TERM ; ^

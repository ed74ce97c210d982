-- The pieces of three characters of a patient's name as stored (the list compares the
-- name as stored), each once per patient: of every patient when PACIENTE is null, else
-- of that one. The partial search of the patient list reads the patients holding one
-- piece of the typed text through them, instead of the whole table.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE TRECHOSPACIENTE (
    PACIENTE INTEGER)
RETURNS (
    TRECHO VARCHAR(3),
    CODIGOPAC INTEGER)
AS
DECLARE VARIABLE NOME VARCHAR(50);
BEGIN
    FOR SELECT P.CODIGOPAC, P.A_NOME
          FROM PACIENTE P
         WHERE :PACIENTE IS NULL OR P.CODIGOPAC = :PACIENTE
          INTO :CODIGOPAC, :NOME
    DO
        FOR SELECT TRECHO FROM TRECHOSDOTEXTO(:NOME) INTO :TRECHO
        DO
            SUSPEND;
END^
SET TERM ; ^

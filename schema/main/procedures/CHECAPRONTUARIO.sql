-- Whether a patient already has a record of attendance: "S" when any attendance of the
-- patient was recorded before now, "N" otherwise (also for an unknown patient). The
-- appointment report prints it beside the patient when ChecaProntMarcacao is "S".
SET TERM ^ ;
CREATE OR ALTER PROCEDURE CHECAPRONTUARIO (
    CODIGOPAC INTEGER)
RETURNS (
    RESULTADO VARCHAR(1))
AS
BEGIN
    RESULTADO = 'N';
    IF (EXISTS(SELECT 1 FROM CPS1 WHERE CPS1.CODIGOPAC = :CODIGOPAC
               AND (CPS1.A_DATAFAT IS NULL OR CPS1.A_DATAFAT < CURRENT_TIMESTAMP))) THEN
        RESULTADO = 'S';
    SUSPEND;
END^
SET TERM ; ^

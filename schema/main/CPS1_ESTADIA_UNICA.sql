-- One patient lies in one open stay: a row that becomes an open stay (type 3 without
-- discharge) is refused while another open stay of the patient exists, unless the
-- installation lets the patients of plans of kind 3 hold more than one. The patient's row
-- is locked first, so that two desks admitting the same patient at once cannot both pass.
-- Kept apart from CPS1.sql because it reads the patients, the plans and the installation's
-- parameters: a database made of the attendance tables alone still has its header.
CREATE EXCEPTION E_PACIENTE_INTERNADO 'Paciente já está Internado';

SET TERM ^ ;
CREATE OR ALTER TRIGGER CPS1_ESTADIA_UNICA FOR CPS1
ACTIVE BEFORE INSERT OR UPDATE POSITION 10
AS
DECLARE VARIABLE TRAVADO INTEGER;
BEGIN
    IF (NEW.CODIGOPLA IS DISTINCT FROM 3 OR NEW.DATASAIDA IS NOT NULL OR NEW.CODIGOPAC IS NULL) THEN
        EXIT;
    IF (UPDATING) THEN
        IF (OLD.CODIGOPLA = 3 AND OLD.DATASAIDA IS NULL AND OLD.CODIGOPAC = NEW.CODIGOPAC) THEN
            EXIT;
    IF (EXISTS(SELECT 1 FROM CONVENIO WHERE CONVENIO = NEW.CONVENIO AND FROMCONVENIO = 3)
        AND EXISTS(SELECT 1 FROM EMPRESACONFIG WHERE UPPER(PARAMETRO) = 'INSTINTERNADOPLANO3' AND VALOR = 'S')) THEN
        EXIT;
    SELECT CODIGOPAC FROM PACIENTE WHERE CODIGOPAC = NEW.CODIGOPAC WITH LOCK INTO :TRAVADO;
    IF (EXISTS(SELECT 1 FROM CPS1 WHERE CODIGOPAC = NEW.CODIGOPAC AND CODIGOPLA = 3 AND DATASAIDA IS NULL
               AND CODIGOCPS IS DISTINCT FROM NEW.CODIGOCPS)) THEN
        EXCEPTION E_PACIENTE_INTERNADO;
END^
SET TERM ; ^

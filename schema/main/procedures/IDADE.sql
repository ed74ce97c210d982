-- The age in whole years at DIA of someone born on NASC: one year less while DIA has not
-- reached the birthday of its year (a birthday on 29 February falls on 1 March in a year
-- without it). Empty when either date is missing.
SET TERM ^ ;
CREATE OR ALTER FUNCTION IDADE (
    NASC DATE,
    DIA DATE)
RETURNS INTEGER
AS
DECLARE VARIABLE ANOS INTEGER;
BEGIN
    IF (NASC IS NULL OR DIA IS NULL) THEN
        RETURN NULL;
    ANOS = EXTRACT(YEAR FROM DIA) - EXTRACT(YEAR FROM NASC);
    IF (EXTRACT(MONTH FROM DIA) * 100 + EXTRACT(DAY FROM DIA) < EXTRACT(MONTH FROM NASC) * 100 + EXTRACT(DAY FROM NASC)) THEN
        ANOS = ANOS - 1;
    RETURN ANOS;
END^
SET TERM ; ^

-- The street, district, city and state of a postal code given as its number; one row
-- per match, none for a code the table does not know.
SET TERM ^ ;
CREATE OR ALTER PROCEDURE BUSCAENDERECOPORCEP (
    CEP INTEGER)
RETURNS (
    ENDERECO VARCHAR(200),
    BAIRRO VARCHAR(72),
    CIDADE VARCHAR(60),
    UF CHAR(2))
AS
BEGIN
    FOR SELECT C.LOG_NO, C.BAI_NO, C.LOC_NO, C.UFE_SG
        FROM CEP C
        WHERE C.CEP = LPAD(CAST(:CEP AS VARCHAR(8)), 8, '0')
        ORDER BY C.ID_CEP
        INTO :ENDERECO, :BAIRRO, :CIDADE, :UF
    DO
        SUSPEND;
END^
SET TERM ; ^

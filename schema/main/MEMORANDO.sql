-- Document templates: attendance sheets, forms and consent terms ("Termo..." types)
-- printed from the consultation desk and the attendance record. LAYOUT "H" turns the
-- page; ASSINATURA "S" prints the signature line; LOGO is a picture under the text;
-- OBSPAC "N" leaves the patient's notes out of the attendance sheets.
CREATE TABLE MEMORANDO (
    INDICE INTEGER NOT NULL,
    DESCRICAO VARCHAR(100),
    TIPO VARCHAR(30),
    LAYOUT BLOB SUB_TYPE TEXT,
    TEXTO BLOB SUB_TYPE TEXT,
    ASSINATURA VARCHAR(1),
    LOGO BLOB SUB_TYPE 0,
    OBSPAC VARCHAR(1),
    CONSTRAINT PK_MEMORANDO PRIMARY KEY (INDICE)
);

CREATE SEQUENCE GEN_MEMORANDO;

SET TERM ^ ;
CREATE OR ALTER TRIGGER MEMORANDO_BI FOR MEMORANDO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.INDICE IS NULL) THEN
        NEW.INDICE = NEXT VALUE FOR GEN_MEMORANDO;
END^
SET TERM ; ^

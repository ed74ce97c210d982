-- The TUSS correspondence a fee table is converted by, loaded from a spreadsheet: the new
-- TUSS code, its description and the old code of the table. Emptied before each load and
-- after each conversion.
CREATE TABLE TEMP (
    CBHPM04 VARCHAR(20),
    CBHPM03 VARCHAR(20),
    PROCEDIMENTO VARCHAR(100),
    DATASINC TIMESTAMP
);

CREATE INDEX TEMP_CBHPM03 ON TEMP (CBHPM03);

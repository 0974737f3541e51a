Select * From TBLDEPOLAR Where DELETED = 0

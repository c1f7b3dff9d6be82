// Window base class.
